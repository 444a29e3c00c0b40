cmake_minimum_required(VERSION 3.25)
# Each bad line gets one `error: line N: ...` on standard error and exit status 2, after the
# lines before it have run and before anything after it does.
set(cases
  "new 301 2\nmove 212 212\nclick 40000 10\ndump|SetBoardCaption(\"Double Bull\")|error: line 3: coordinate out of range -32768..32767: '40000'"
  "# a comment\n\n   \nchange extra||error: line 4: extra argument to 'change': 'extra'"
  "jump 1 2||error: line 1: unknown command 'jump'"
  "click 1||error: line 1: missing argument to 'click'"
  "move 1 2 3||error: line 1: extra argument to 'move': '3'"
  "move 1.5 2||error: line 1: not a whole number: '1.5'"
  "click +5 3||error: line 1: not a whole number: '+5'"
  "move -32769 0||error: line 1: coordinate out of range -32768..32767: '-32769'"
  "click 0 99999999999999999999||error: line 1: coordinate out of range -32768..32767: '99999999999999999999'"
  "new darts 2||error: line 1: unknown game 'darts' (cricket, random, 301, 501, tictactoe, atc, bobs27, shanghai, halveit, killer, 121, countup or aim)"
  "new 301 5||error: line 1: teams must be 2, 3 or 4, not '5'"
  "new 301||error: line 1: missing argument to 'new'"
  "pause||error: line 1: missing argument to 'pause' (undo or new)"
  "pause redo||error: line 1: unknown pause press 'redo' (undo or new)"
  "pause new 301||error: line 1: missing argument to 'pause new'"
  "pause new 501 2 1||error: line 1: extra argument to 'pause new': '1'"
  "pause undo now||error: line 1: extra argument to 'pause': 'now'"
  "dump all||error: line 1: extra argument to 'dump': 'all'"
  "draws||error: line 1: missing argument to 'draws'"
  "draws 4 0||error: line 1: draws must be 1 to 20, not '0'"
  "draws 21||error: line 1: draws must be 1 to 20, not '21'"
  "draws 3 x||error: line 1: not a whole number: 'x'"
  "throw||error: line 1: missing argument to 'throw'"
  "throw T20 T20||error: line 1: extra argument to 'throw': 'T20'"
  "throw T25||error: line 1: unknown area 'T25' (S1..S20, D1..D20, T1..T20, SB or DB)"
  "throw D0||error: line 1: unknown area 'D0' (S1..S20, D1..D20, T1..T20, SB or DB)"
  "throw S05||error: line 1: unknown area 'S05' (S1..S20, D1..D20, T1..T20, SB or DB)"
  "throw 20||error: line 1: unknown area '20' (S1..S20, D1..D20, T1..T20, SB or DB)"
  "throw t20||error: line 1: unknown area 't20' (S1..S20, D1..D20, T1..T20, SB or DB)"
  "throw TB||error: line 1: unknown area 'TB' (S1..S20, D1..D20, T1..T20, SB or DB)"
  "new 301 2\nthrow T20\nback now|RefreshDisplay()|error: line 3: extra argument to 'back': 'now'"
  "forward 1||error: line 1: extra argument to 'forward': '1'"
  "display all||error: line 1: extra argument to 'display': 'all'"
  "stats 1||error: line 1: extra argument to 'stats': '1'"
  "speech||error: line 1: missing argument to 'speech'"
  "speech loud||error: line 1: speech is on or off, not 'loud'"
  "new 301 2 x||error: line 1: extra argument to 'new': 'x'"
  "new 301 2 legs=12||error: line 1: legs must be 1 to 11, not '12'"
  "new 501 2 sets=-1||error: line 1: sets must be 0 (none) to 11, not '-1'"
  "new 301 2 out=single||error: line 1: out is straight, double or master, not 'single'"
  "new 301 2 in=master||error: line 1: in is straight or double, not 'master'"
  "new 301 2 best=3||error: line 1: unknown option 'best' (in, out, legs, sets or computer)"
  "new 501 2 computer=2||error: line 1: computer is TEAM:LEVEL[,TEAM:LEVEL], not '2'"
  "new 501 2 computer=5:60||error: line 1: a computer's team must be 1 to 4, not '5'"
  "new 501 2 computer=1:19||error: line 1: a computer's level must be 20 to 120, not '19'"
  "new 501 2 computer=1:60,2:x||error: line 1: not a whole number: 'x'"
  "aim||error: line 1: missing argument to 'aim'"
  "aim 0.4||error: line 1: sigma must be 0.5 to 200, not '0.4'"
  "aim 20.05||error: line 1: sigma is millimetres with one decimal at most, not '20.05'"
  "aim -3||error: line 1: sigma is millimetres with one decimal at most, not '-3'"
  "bot 60 10||error: line 1: missing argument to 'bot'"
  "bot 121 10 1||error: line 1: level must be 20 to 120, not '121'"
  "bot 60 0 1||error: line 1: legs must be 1 to 100000, not '0'"
  "bot 60 10 -1||error: line 1: seed must be 0 or more, not '-1'"
  "bot 60 10 1 out=single||error: line 1: out is straight, double or master, not 'single'"
  "bot 60 10 1 in=double||error: line 1: extra argument to 'bot': 'in=double'"
  "new aim 1 darts=0||error: line 1: unknown option 'darts=0' for aim (target=AREA, darts=1..999)"
  "new aim 1 target=T25||error: line 1: unknown option 'target=T25' for aim (target=AREA, darts=1..999)"
  "new aim 1\nclickmm 1.234 0|RefreshDisplay()|error: line 2: millimetres are -500 to 500 with two decimals at most, not '1.234'"
  "new aim 1\nclickmm 0 -501|RefreshDisplay()|error: line 2: millimetres are -500 to 500 with two decimals at most, not '-501'"
  "new aim 1\nclickmm 0 5.|RefreshDisplay()|error: line 2: millimetres are -500 to 500 with two decimals at most, not '5.'"
  "new aim 2\nspread 3|RefreshDisplay()|error: line 2: no team '3' in the game"
  "new 501 2\nspread 1|RefreshDisplay()|error: line 2: spread is for the Aim practice"
  "route 170 3||error: line 1: missing argument to 'route'"
  "route 0 3 double||error: line 1: score must be 1 to 501, not '0'"
  "route 502 3 double||error: line 1: score must be 1 to 501, not '502'"
  "route 170 4 double||error: line 1: darts must be 1 to 3, not '4'"
  "route 170 3 triple||error: line 1: out is straight, double or master, not 'triple'"
  "match 1||error: line 1: extra argument to 'match': '1'"
  "checkout now||error: line 1: extra argument to 'checkout': 'now'"
  "figures all||error: line 1: extra argument to 'figures': 'all'"
  "new atc 5||error: line 1: teams must be 1, 2, 3 or 4, not '5'"
  "new killer 1||error: line 1: teams must be 2, 3 or 4, not '1'"
  "new cricket 1||error: line 1: teams must be 2, 3 or 4, not '1'"
  "new atc 1 mode=fives||error: line 1: unknown option 'mode=fives' for atc (mode=any/doubles/trebles, bull=yes/no)"
  "new shanghai 2 rounds=10||error: line 1: unknown option 'rounds=10' for shanghai (rounds=7/20)"
  "new countup 1 legs=2||error: line 1: unknown option 'legs=2' for countup (none)"
  "new bobs27 1 doubles||error: line 1: extra argument to 'new': 'doubles'"
  "new killer 2\nkiller 2 7|RefreshDisplay()|error: line 2: team 2 does not draw now: team 1 does"
  "new killer 2\nkiller 1 21|RefreshDisplay()|error: line 2: the number must be 1 to 20, not '21'"
  "new 301 2\nkiller 1 7|RefreshDisplay()|error: line 2: no Killer number is to be drawn"
  "killer 1||error: line 1: missing argument to 'killer'"
  "practice now||error: line 1: extra argument to 'practice': 'now'"
)
set(input_file ${CMAKE_CURRENT_BINARY_DIR}/replay_error_input.txt)
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 input)
  list(GET parts 1 last_output)
  list(GET parts 2 expected_error)
  file(WRITE ${input_file} "${input}\n")
  execute_process(COMMAND ${REPLAY} INPUT_FILE ${input_file}
                  OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE status)
  string(STRIP "${output}" output)
  string(REGEX REPLACE ".*\n" "" output_tail "${output}")
  if(NOT status EQUAL 2 OR NOT error STREQUAL "${expected_error}\n" OR NOT output_tail STREQUAL "${last_output}")
    message(SEND_ERROR "for input \"${input}\": exit ${status}, printed last \"${output_tail}\", error \"${error}\"")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} bad inputs were not reported as expected")
endif()
