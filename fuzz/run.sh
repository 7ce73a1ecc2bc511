#!/usr/bin/env bash
# Builds the libFuzzer programs (clang++, build/fuzz) and runs one target:
#
#   fuzz/run.sh TARGET [SECONDS] [more libFuzzer options]
#
# TARGET is one of rnc pak room raw spr eng font chr anm, sct vm image, genanim
# charfolder herolist templates items doorkeys fxscripts sounds areas alphamap
# census, storypart generatorpart listpart smacker mapplaces scriptdata, savefile
# session ini input, combatstate itemsstate magicstate tricodes dialogue, wav ima
# avi jpeg film, creditsexe, route launcherini payload winereg setuplog userdirs;
# SECONDS defaults to 600.
# New inputs collect in build/fuzz/corpus/TARGET (the committed seeds in
# fuzz/corpus/TARGET are only read), findings in build/fuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?Aufruf: fuzz/run.sh ZIEL [SEKUNDEN] [libFuzzer-Optionen]}
seconds=${2:-600}
shift $(( $# < 2 ? $# : 2 ))

# Several targets may start at once: one configures and builds at a time.
mkdir -p build
(
  flock 9
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKORVEL_FUZZ=ON -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF >/dev/null
  cmake --build build/fuzz --target "fuzz_$target"
) 9>build/fuzz.lock

# Rooms are large: a colour cube alone is 262,144 bytes and the demo room's
# unpacked PAK 733,499. Their targets take inputs of that size at once
# (libFuzzer would otherwise start small and stay below its largest seed),
# and keep the real-size seeds even where small rooms reach the same code.
timeout=1
case $target in
  pak) options=(-max_len=1048576 -len_control=0 -keep_seed=1) ;;
  room) options=(-max_len=524288 -len_control=0 -keep_seed=1) ;;
  # The alpha map's loader logs every file it refuses to standard error;
  # libFuzzer and the sanitizers keep reporting on a copy of it.
  alphamap) options=(-close_fd_mask=2) ;;
  # The World's targets log what their World does the same way.
  storypart|generatorpart|listpart|mapplaces|scriptdata|session|input) options=(-close_fd_mask=2) ;;
  combatstate|itemsstate|magicstate|tricodes|dialogue) options=(-close_fd_mask=2) ;;
  # A run takes up to a million steps, and each step evaluates a whole
  # expression: under the sanitizers the step limit of a file of a few
  # kilobytes is reached only after seconds.
  vm) timeout=10 options=() ;;
  # The film and sound readers: whole films and sound files, with the
  # dictionary of their codes. A speech file that cannot be read is logged.
  wav) options=(-max_len=8192 -close_fd_mask=2 -dict=fuzz/dictionaries/riff.dict) ;;
  ima) options=(-max_len=4096) ;;
  # A converted film's frames are JPEG pictures of up to 32 M pixels in all
  # (see kFuzzAviPictureBudget), about 8 s under the sanitizers.
  avi) timeout=10 options=(-max_len=32768 -dict=fuzz/dictionaries/avi.dict) ;;
  smacker) options=(-max_len=262144 -dict=fuzz/dictionaries/smacker.dict) ;;
  jpeg) options=(-max_len=4096 -dict=fuzz/dictionaries/jpeg.dict) ;;
  # The film player logs what it plays the same way. Its target draws every
  # new frame onto the 640 × 480 frame, about 17 ms a draw under the
  # sanitizers: a film played through takes seconds.
  film) timeout=10 options=(-max_len=262144 -close_fd_mask=2 -dict=fuzz/dictionaries/film.dict) ;;
  # Program files: the mingw-w64 seeds are a few kilobytes, sections
  # anywhere in them.
  creditsexe) options=(-max_len=65536) ;;
  # Routes with the dictionary of their words, played on a World that logs
  # what it does.
  route) options=(-close_fd_mask=2 -dict=fuzz/dictionaries/route.dict) ;;
  # launcher.ini and system.reg with the dictionaries of their syntax.
  launcherini) options=(-dict=fuzz/dictionaries/ini.dict) ;;
  winereg) options=(-dict=fuzz/dictionaries/winereg.dict) ;;
  # A home folder and a user-dirs.dirs with the dictionary of its syntax.
  userdirs) options=(-dict=fuzz/dictionaries/userdirs.dict) ;;
  # Bundles: a few entries, each a 112-byte record.
  payload) options=(-max_len=8192) ;;
  *) options=() ;;
esac

work=build/fuzz/corpus/$target
findings=build/fuzz/findings/$target
mkdir -p "$work" "$findings"
exec build/fuzz/bin/fuzz_"$target" -rss_limit_mb=2048 -timeout="$timeout" -max_total_time="$seconds" "${options[@]}" \
     -artifact_prefix="$findings/" "$@" "$work" fuzz/corpus/"$target"
