# shellcheck shell=bash
# Sourced by whatever starts the program apart from its user's own files: the end-to-end,
# command-line and packaging tests, and the screenshot.
#
# own_folders DIR: points HOME and the XDG folders of data, settings, cache and state at new
# folders below DIR and exports them, so that the program's record of games
# ($XDG_DATA_HOME/tarvik), its settings and whatever the programs started beside it keep
# (openbox, the buses, lintian) go there and never to the folders of whoever runs it.
own_folders() {
  export HOME="$1/home" XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config" XDG_CACHE_HOME="$1/cache" \
    XDG_STATE_HOME="$1/state"
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
}
