#include "windows/Speech.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

using windows::Speech;
using windows::speech::Engine;

// For the sanitizer build. libspeechd looks for the end of each line of a reply with strstr over
// the rest of the reply, and the sanitizers' checking strstr measures that rest every time: for
// the thirteen thousand voices of espeak-ng, switching on would take minutes instead of seconds.
extern "C" const char* __asan_default_options()
{
    return "intercept_strstr=0";
}
// Qt's speech-dispatcher plugin never frees the list of synthesis modules it asks libspeechd for.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libspeechd.so\n";
}

namespace {

// What the stand-in voices were given and told, over every one made, and how they behave.
struct FakeVoices {
    QStringList given;  // the texts given to Speak, in order
    int made = 0;
    int destroyed = 0;
    QString refusal;                       // when set, making a voice fails with it at once
    QString startAnswer = "starts";        // "starts", "hangs", or the reason it fails to start
    QStringList reactions;                 // to each text given in turn: "said", "cut" or "lost"
    Engine::Listener* listener = nullptr;  // of the voice alive now, to report as a real one would
};

// A voice that tells from the event loop what its FakeVoices say it does: starting or not, and
// for each text it is given, one of
// - "said": heard, then ended;
// - "cut": heard, then never a word more, as when another program cuts it short unreported;
// - "lost": never a word, as when it is pushed out before it begins.
// With no reaction left for a text, it tells nothing, and the test tells for it.
class FakeVoice : public Engine {
public:
    FakeVoice(FakeVoices& voices, Listener& listener) : voices_(voices)
    {
        voices_.listener = &listener;
        ++voices_.made;
        if (voices_.startAnswer == QStringLiteral("starts"))
            Later([](Listener& told) { told.Started(); });
        else if (voices_.startAnswer != QStringLiteral("hangs"))
            Later([why = voices_.startAnswer](Listener& told) { told.Failed(why); });
    }
    ~FakeVoice() override
    {
        voices_.listener = nullptr;
        ++voices_.destroyed;
    }
    void Speak(const QString& text) override
    {
        voices_.given.append(text);
        const QString reaction = voices_.reactions.isEmpty() ? QString() : voices_.reactions.takeFirst();
        if (reaction == QStringLiteral("said") || reaction == QStringLiteral("cut"))
            Later([](Listener& told) { told.Begun(); });
        if (reaction == QStringLiteral("said"))
            Later([](Listener& told) { told.Spoken(); });
    }

private:
    // Nothing is told once the voice has gone.
    void Later(std::function<void(Listener&)> tell)
    {
        QTimer::singleShot(0, &alive_, [this, tell] { tell(*voices_.listener); });
    }

    FakeVoices& voices_;
    QObject alive_;
};

Speech::EngineMaker MakerOf(FakeVoices& voices)
{
    return [&voices](Engine::Listener& listener, QString* error) -> std::unique_ptr<Engine> {
        if (!voices.refusal.isEmpty()) {
            *error = voices.refusal;
            return nullptr;
        }
        return std::make_unique<FakeVoice>(voices, listener);
    };
}

// Short enough for tests, long enough for a loaded machine to tell nothing before its time.
constexpr Speech::TimeLimits testLimits{std::chrono::milliseconds(400), std::chrono::milliseconds(150),
                                        std::chrono::milliseconds(150)};

// Counts the turns of the event loop's timers while it lives.
class LoopTicks {
public:
    LoopTicks()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { ++count_; });
        timer_.start(10);
    }
    int Count() const { return count_; }

private:
    QTimer timer_;
    int count_ = 0;
};

// The libraries mapped into this process.
std::string MappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

const std::string textToSpeechLibrary = "libQt6TextToSpeech.so";
const std::string speechModule = "libtarvik_speech.so";

// speech-dispatcher as a test may start it: its own configuration, socket, logs and pid file in a
// scratch folder given through this process's environment, so that it plays to ALSA's null
// device (no sound card needed) and leaves the user's own service alone. It is started by the
// first program that connects (autospawn) and stopped here; it also ends by itself five
// seconds after its last client, should this test die first.
class PrivateSpeechService {
public:
    PrivateSpeechService()
    {
        folder_.setAutoRemove(true);
        QDir(folder_.path()).mkpath(QStringLiteral("config/speech-dispatcher"));
        QDir(folder_.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(folder_.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile config(folder_.filePath(QStringLiteral("config/speech-dispatcher/speechd.conf")));
        config.open(QIODevice::WriteOnly);
        config.write("AudioOutputMethod \"alsa\"\n"
                     "AudioALSADevice \"null\"\n"
                     "Timeout 5\n");
        config.close();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "SPEECHD_ADDRESS"})
            saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", folder_.filePath(QStringLiteral("runtime")).toLocal8Bit());
        qunsetenv("SPEECHD_ADDRESS");
    }

    ~PrivateSpeechService()
    {
        Stop();
        for (const Saved& variable : saved_) {
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
        }
    }

    // The service's process, or 0 when it is not running.
    pid_t Process() const
    {
        QFile pidFile(PidFile());
        return pidFile.open(QIODevice::ReadOnly) ? pidFile.readAll().trimmed().toInt() : 0;
    }

    // Ends the service, and with it its synthesis modules; true when it is gone.
    bool Stop()
    {
        const pid_t process = Process();
        if (process <= 0)
            return true;
        for (const int signal : {SIGTERM, SIGKILL}) {
            kill(process, signal);
            QDeadlineTimer deadline(5000);
            while (Running(process) && !deadline.hasExpired())
                QThread::msleep(20);
            // Its number, free again, must never be signalled: the service may have left its pid file.
            if (!Running(process))
                return !QFile::exists(PidFile()) || QFile::remove(PidFile());
        }
        return false;
    }

private:
    QString PidFile() const { return folder_.filePath(QStringLiteral("runtime/speech-dispatcher/pid/speech-dispatcher.pid")); }

    static bool Running(pid_t process)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");  // a zombie has ended
    }

    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir folder_;
    QList<Saved> saved_;
};

// speech-dispatcher as it is when it hangs: its socket takes the connection and never answers.
// The socket is never closed, not even with this object: it stays until the process ends, so
// that the voice's start stays hung through the program's own end.
class HungSpeechService {
public:
    HungSpeechService()
    {
        const QByteArray path = QFile::encodeName(folder_.filePath(QStringLiteral("speechd.sock")));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (folder_.isValid() && path.size() < qsizetype(sizeof address.sun_path)) {
            std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
            socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 8) != 0)
                socket_ = -1;
        }
        qputenv("SPEECHD_ADDRESS", "unix_socket:" + path);
    }

    bool Listening() const { return socket_ >= 0; }

    // Whether a client has connected: its connection waits to be accepted, which it never is.
    bool Connected() const
    {
        pollfd waiting{socket_, POLLIN, 0};
        return ::poll(&waiting, 1, 0) == 1;
    }

private:
    QTemporaryDir folder_;
    int socket_ = -1;
};

const char hungServiceChild[] = "TARVIK_SPEECH_TEST_HUNG_SERVICE";

}  // namespace

class SpeechTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    // Before anything switches the real voice on: this process loads it only in the last tests.
    void nothingLoadedWhileOff();
    void programDoesNotLinkTextToSpeech();
    void availableNamesWhatIsMissing_data();
    void availableNamesWhatIsMissing();

    void textsWaitTheirTurn();
    void switchOnAnswersLater_data();
    void switchOnAnswersLater();
    void failedSwitchOnChangesNothing();
    void switchingOffForgetsWaitingTexts();
    void unansweredTexts_data();
    void unansweredTexts();
    void voiceFailureSwitchesOff();

    void realVoiceSpeaksToTheEnd();
    void hungServiceHoldsNothing();

private:
    FakeVoices voices_;
};

void SpeechTest::init()
{
    voices_ = FakeVoices();
}

void SpeechTest::nothingLoadedWhileOff()
{
    Speech speech;
    Speech::Available(nullptr);
    speech.Say(QStringLiteral("one hundred and eighty"));
    QVERIFY(!speech.IsOn());

    const std::string mapped = MappedFiles();
    QVERIFY2(mapped.find("libQt6Core.so") != std::string::npos, "the check reads no library names");
    QVERIFY2(mapped.find(textToSpeechLibrary) == std::string::npos, "Qt's text-to-speech library is loaded");
    QVERIFY2(mapped.find(speechModule) == std::string::npos, "the speech module is loaded");
}

void SpeechTest::programDoesNotLinkTextToSpeech()
{
    const QString program = qEnvironmentVariable("TARVIK_PROGRAM");
    if (program.isEmpty())
        QSKIP("TARVIK_PROGRAM names the program to check; ctest sets it");
    QVERIFY2(QFileInfo(program).isFile(), qPrintable(QStringLiteral("no program at ") + program));
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
    QVERIFY2(readelf.waitForFinished(10000), qPrintable(QStringLiteral("readelf: ") + readelf.errorString()));
    QVERIFY2(readelf.exitCode() == 0, readelf.readAllStandardError().constData());
    const QByteArray dynamic = readelf.readAllStandardOutput();
    QVERIFY2(dynamic.contains("(NEEDED)") && dynamic.contains("libQt6Widgets.so"), dynamic.constData());
    QVERIFY2(!dynamic.contains("libQt6TextToSpeech"), dynamic.constData());
}

void SpeechTest::availableNamesWhatIsMissing_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<bool>("speechDispatcher");
    QTest::addColumn<QString>("missing");  // said in the reason; empty when available

    QTest::newRow("no Qt plugin") << QString() << true << "qt6-speech-speechd-plugin";
    QTest::newRow("plugin without speech-dispatcher") << "libqtexttospeech_speechd.so" << false << "(speech-dispatcher)";
    QTest::newRow("plugin and speech-dispatcher") << "libqtexttospeech_speechd.so" << true << QString();
    QTest::newRow("another engine's plugin") << "libqtexttospeech_flite.so" << false << QString();
}

void SpeechTest::availableNamesWhatIsMissing()
{
    QFETCH(QString, plugin);
    QFETCH(bool, speechDispatcher);
    QFETCH(QString, missing);

    // Qt's plugin folder and the program search path, as the row has them.
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("plugins/texttospeech"));
    QDir(root.path()).mkpath(QStringLiteral("bin"));
    if (!plugin.isEmpty()) {
        QFile file(root.filePath(QStringLiteral("plugins/texttospeech/") + plugin));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (speechDispatcher) {
        QFile file(root.filePath(QStringLiteral("bin/speech-dispatcher")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    const QByteArray path = qgetenv("PATH");
    QCoreApplication::setLibraryPaths({root.filePath(QStringLiteral("plugins"))});
    qputenv("PATH", root.filePath(QStringLiteral("bin")).toLocal8Bit());

    QString why;
    const bool available = Speech::Available(&why);

    QCoreApplication::setLibraryPaths(libraryPaths);
    qputenv("PATH", path);
    QCOMPARE(available, missing.isEmpty());
    if (missing.isEmpty())
        QCOMPARE(why, QString());
    else
        QVERIFY2(why.contains(missing), qPrintable(why));
}

void SpeechTest::textsWaitTheirTurn()
{
    Speech speech(MakerOf(voices_), testLimits);
    QSignalSpy said(&speech, &Speech::Said);
    QSignalSpy switchedOn(&speech, &Speech::SwitchedOn);
    speech.Say(QStringLiteral("unheard"));  // while off
    QVERIFY(speech.SwitchOn());
    QVERIFY(speech.SwitchOn());
    QCOMPARE(voices_.made, 1);
    QVERIFY(switchedOn.wait(5000));
    QVERIFY(speech.SwitchOn());  // on already: nothing more to tell
    QCoreApplication::processEvents();
    QCOMPARE(switchedOn.count(), 1);

    speech.Say(QStringLiteral("one hundred and eighty"));
    speech.Say(QStringLiteral("  "));
    speech.Say(QStringLiteral("Team 2"));
    speech.Say(QStringLiteral("Team 2 wins"));
    QCOMPARE(voices_.given, QStringList{"one hundred and eighty"});

    voices_.listener->Begun();
    voices_.listener->Spoken();
    QCOMPARE(voices_.given, (QStringList{"one hundred and eighty", "Team 2"}));
    speech.Say(QStringLiteral("Bust"));
    voices_.listener->Spoken();
    voices_.listener->Spoken();
    voices_.listener->Spoken();
    voices_.listener->Spoken();  // nothing was being said
    QCOMPARE(voices_.given, (QStringList{"one hundred and eighty", "Team 2", "Team 2 wins", "Bust"}));
    QCOMPARE(said.count(), 4);
    QCOMPARE(said.at(3).at(0).toString(), QStringLiteral("Bust"));
    QVERIFY(speech.IsOn());
}

void SpeechTest::switchOnAnswersLater_data()
{
    QTest::addColumn<QString>("startAnswer");  // of the stand-in voice
    QTest::addColumn<QString>("failure");      // told by VoiceFailed; empty when speech comes on

    QTest::newRow("voice starts") << "starts" << QString();
    QTest::newRow("voice refuses to start") << "No voice for English" << "No voice for English";
    QTest::newRow("voice never answers") << "hangs" << "The speech service did not answer";
}

void SpeechTest::switchOnAnswersLater()
{
    QFETCH(QString, startAnswer);
    QFETCH(QString, failure);

    voices_.startAnswer = startAnswer;
    Speech speech(MakerOf(voices_), testLimits);
    QSignalSpy switchedOn(&speech, &Speech::SwitchedOn);
    QSignalSpy failed(&speech, &Speech::VoiceFailed);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(speech.SwitchOn());
    QVERIFY(speech.IsOn());
    QVERIFY(speech.IsStarting());
    speech.Say(QStringLiteral("Team 1 to throw"));  // waits for the voice
    QVERIFY(voices_.given.isEmpty());
    QCOMPARE(switchedOn.count() + failed.count(), 0);  // told later, from the event loop

    LoopTicks ticks;
    QTRY_VERIFY_WITH_TIMEOUT(switchedOn.count() + failed.count() > 0, 5000);
    QVERIFY(!speech.IsStarting());
    if (failure.isEmpty()) {
        QCOMPARE(switchedOn.count(), 1);
        QVERIFY(speech.IsOn());
        QCOMPARE(voices_.given, QStringList{"Team 1 to throw"});
        return;
    }
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), failure);
    QCOMPARE(switchedOn.count(), 0);
    QVERIFY(!speech.IsOn());
    QCOMPARE(voices_.destroyed, 1);
    QVERIFY(voices_.given.isEmpty());
    if (startAnswer == QStringLiteral("hangs")) {
        QVERIFY2(clock.elapsed() >= testLimits.start.count(), "the start was given up before its time");
        QVERIFY2(ticks.Count() >= 10, "the event loop stood still while the voice started");
    }

    // Switching on again starts afresh, without the text said before.
    voices_.startAnswer = QStringLiteral("starts");
    QVERIFY(speech.SwitchOn());
    QVERIFY(switchedOn.wait(5000));
    speech.Say(QStringLiteral("Team 2 to throw"));
    QCOMPARE(voices_.given, QStringList{"Team 2 to throw"});
}

void SpeechTest::failedSwitchOnChangesNothing()
{
    Speech speech(MakerOf(voices_), testLimits);
    QSignalSpy switchedOn(&speech, &Speech::SwitchedOn);
    QSignalSpy failed(&speech, &Speech::VoiceFailed);
    voices_.refusal = QStringLiteral("Speech is not installed with this copy of Tarvik");
    QString why;
    QVERIFY(!speech.SwitchOn(&why));
    QCOMPARE(why, voices_.refusal);
    QVERIFY(!speech.IsOn());
    QVERIFY(!speech.IsStarting());
    speech.Say(QStringLiteral("one"));
    QTest::qWait(2 * int(testLimits.start.count()));  // and nothing is told later
    QCOMPARE(failed.count(), 0);
    QCOMPARE(switchedOn.count(), 0);

    voices_.refusal.clear();
    QVERIFY(speech.SwitchOn(&why));
    QVERIFY(switchedOn.wait(5000));
    speech.Say(QStringLiteral("two"));
    QCOMPARE(voices_.given, QStringList{"two"});
}

void SpeechTest::switchingOffForgetsWaitingTexts()
{
    Speech speech(MakerOf(voices_), testLimits);
    QSignalSpy switchedOn(&speech, &Speech::SwitchedOn);
    QSignalSpy failed(&speech, &Speech::VoiceFailed);
    QVERIFY(speech.SwitchOn());
    QVERIFY(switchedOn.wait(5000));
    speech.Say(QStringLiteral("one"));
    speech.Say(QStringLiteral("two"));
    speech.SwitchOff();
    QVERIFY(!speech.IsOn());
    QCOMPARE(voices_.destroyed, 1);  // which stops it at once
    speech.Say(QStringLiteral("three"));

    // Off while the voice starts: its start is forgotten with it.
    voices_.startAnswer = QStringLiteral("hangs");
    QVERIFY(speech.SwitchOn());
    speech.Say(QStringLiteral("four"));
    speech.SwitchOff();
    QCOMPARE(voices_.destroyed, 2);
    QVERIFY(!speech.IsStarting());
    QTest::qWait(2 * int(testLimits.start.count()));  // the time limits of "one" and the start went with them
    QCOMPARE(failed.count(), 0);

    voices_.startAnswer = QStringLiteral("starts");
    QVERIFY(speech.SwitchOn());
    QVERIFY(switchedOn.wait(5000));
    speech.Say(QStringLiteral("five"));
    QCOMPARE(voices_.given, (QStringList{"one", "five"}));
    voices_.listener->Begun();
    voices_.listener->Spoken();
    QTest::qWait(2 * int(testLimits.start.count()));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(switchedOn.count(), 2);
    QVERIFY(speech.IsOn());
}

void SpeechTest::unansweredTexts_data()
{
    QTest::addColumn<QStringList>("reactions");  // of the stand-in voice to the texts "1", "2", ...
    QTest::addColumn<QStringList>("heard");      // the texts told by Said
    QTest::addColumn<int>("given");              // how many of the texts the voice was given
    QTest::addColumn<bool>("staysOn");

    QTest::newRow("cut short once begun") << QStringList{"cut", "said"} << QStringList{"2"} << 2 << true;
    QTest::newRow("pushed out before it began") << QStringList{"lost", "said"} << QStringList{"2"} << 2 << true;
    QTest::newRow("any number cut short") << QStringList{"cut", "cut", "cut", "cut", "said"} << QStringList{"5"} << 5 << true;
    QTest::newRow("two unheard, one heard, two unheard")
        << QStringList{"lost", "lost", "said", "lost", "lost", "said"} << QStringList{"3", "6"} << 6 << true;
    QTest::newRow("one cut short counts as heard")
        << QStringList{"lost", "lost", "cut", "lost", "lost", "said"} << QStringList{"6"} << 6 << true;
    QTest::newRow("three unheard in a row") << QStringList{"said", "lost", "lost", "lost", "said"} << QStringList{"1"} << 4
                                            << false;
}

// The rule of three unheard in a row, on a stand-in that reports each text as the row says.
void SpeechTest::unansweredTexts()
{
    QFETCH(QStringList, reactions);
    QFETCH(QStringList, heard);
    QFETCH(int, given);
    QFETCH(bool, staysOn);

    voices_.reactions = reactions;
    Speech speech(MakerOf(voices_), testLimits);
    QSignalSpy switchedOn(&speech, &Speech::SwitchedOn);
    QSignalSpy said(&speech, &Speech::Said);
    QSignalSpy failed(&speech, &Speech::VoiceFailed);
    QVERIFY(speech.SwitchOn());
    QVERIFY(switchedOn.wait(5000));
    QStringList texts;
    for (qsizetype text = 1; text <= reactions.size(); ++text) {
        texts << QString::number(text);
        speech.Say(texts.last());
    }
    const auto saidTexts = [&said] {
        QStringList texts;
        for (const QList<QVariant>& arguments : said)
            texts << arguments.at(0).toString();
        return texts;
    };

    if (staysOn)
        QTRY_COMPARE_WITH_TIMEOUT(saidTexts(), heard, 10000);
    else
        QVERIFY(failed.wait(10000));
    QCOMPARE(saidTexts(), heard);
    QCOMPARE(voices_.given, texts.mid(0, given));  // each in turn, after the one before
    QCOMPARE(speech.IsOn(), staysOn);
    if (staysOn) {
        QVERIFY(failed.isEmpty());
    } else {
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("The speech service stopped answering"));
        QCOMPARE(voices_.destroyed, 1);
    }
}

void SpeechTest::voiceFailureSwitchesOff()
{
    Speech speech(MakerOf(voices_), testLimits);
    QSignalSpy switchedOn(&speech, &Speech::SwitchedOn);
    QSignalSpy failed(&speech, &Speech::VoiceFailed);
    QVERIFY(speech.SwitchOn());
    QVERIFY(switchedOn.wait(5000));
    speech.Say(QStringLiteral("one"));
    speech.Say(QStringLiteral("two"));

    voices_.listener->Failed(QStringLiteral("The sound card is gone"));
    QVERIFY(!speech.IsOn());
    QCOMPARE(voices_.destroyed, 1);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("The sound card is gone"));
    speech.Say(QStringLiteral("three"));
    QTest::qWait(3 * int(testLimits.begin.count()));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(voices_.given, QStringList{"one"});

    QVERIFY(speech.SwitchOn());  // the scorer may try again
    QVERIFY(switchedOn.wait(5000));
    speech.Say(QStringLiteral("four"));
    QCOMPARE(voices_.given, (QStringList{"one", "four"}));
}

void SpeechTest::realVoiceSpeaksToTheEnd()
{
    QString why;
    if (!Speech::Available(&why))
        QSKIP(qPrintable(why));

    PrivateSpeechService service;
    {
        // Time enough to start on a machine busy with other work.
        constexpr Speech::TimeLimits limits{std::chrono::seconds(30), std::chrono::seconds(10), std::chrono::seconds(20)};
        Speech speech(Speech::ModuleVoice, limits);
        QSignalSpy switchedOn(&speech, &Speech::SwitchedOn);
        QSignalSpy said(&speech, &Speech::Said);
        QSignalSpy failed(&speech, &Speech::VoiceFailed);
        QVERIFY2(speech.SwitchOn(&why), qPrintable(why));
        speech.Say(QStringLiteral("one hundred and eighty"));  // while the voice starts
        QTRY_VERIFY_WITH_TIMEOUT(!switchedOn.isEmpty() || !failed.isEmpty(), 35000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        QVERIFY2(service.Process() > 0, "speech-dispatcher was not started in the test's own folder");
        QVERIFY2(MappedFiles().find(textToSpeechLibrary) != std::string::npos, "switched on without Qt's text-to-speech");

        speech.Say(QStringLiteral("Team 2"));
        QTRY_VERIFY_WITH_TIMEOUT(said.count() == 2 || !failed.isEmpty(), 30000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("one hundred and eighty"));
        QCOMPARE(said.at(1).at(0).toString(), QStringLiteral("Team 2"));
        QVERIFY(speech.IsOn());

        // The service ends mid-game: the next text switches speech off, saying why.
        QVERIFY2(service.Stop(), "speech-dispatcher did not end");
        speech.Say(QStringLiteral("Team 1 wins"));
        QVERIFY(failed.wait(30000));
        QVERIFY2(failed.at(0).at(0).toString().startsWith(QStringLiteral("Speech failed")),
                 qPrintable(failed.at(0).at(0).toString()));
        QVERIFY(!speech.IsOn());
    }
}

// The real voice on a speech service that hangs: switching on returns at once, the event loop
// goes on, the start is given up after its time limit, and the program still ends at once. Run
// in a child process of this test, so that the child's end can be checked too.
void SpeechTest::hungServiceHoldsNothing()
{
    QString why;
    if (!Speech::Available(&why))
        QSKIP(qPrintable(why));

    if (!qEnvironmentVariableIsSet(hungServiceChild)) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(hungServiceChild), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
        const bool ended = child.waitForFinished(20000);
        if (!ended) {
            child.kill();
            child.waitForFinished(5000);
        }
        const QByteArray output = child.readAll();
        QVERIFY2(ended, ("the program did not end with its voice's start hung:\n" + output).constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        return;
    }

    HungSpeechService service;
    QVERIFY(service.Listening());
    constexpr Speech::TimeLimits limits{std::chrono::seconds(1), std::chrono::seconds(10), std::chrono::seconds(20)};
    Speech speech(Speech::ModuleVoice, limits);
    QSignalSpy failed(&speech, &Speech::VoiceFailed);
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(speech.SwitchOn(&why), qPrintable(why));
    QVERIFY2(clock.elapsed() < limits.start.count(), "switching on waited for the speech service");
    LoopTicks ticks;
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("The speech service did not answer"));
    QVERIFY2(service.Connected(), "the voice did not ask the hung service");
    QVERIFY2(ticks.Count() >= 20, qPrintable(QStringLiteral("the event loop stood still: %1 ticks").arg(ticks.Count())));
    QVERIFY(!speech.IsOn());
}

QTEST_MAIN(SpeechTest)
#include "SpeechTest.moc"
