#!/usr/bin/env bash
# Makes the converted versions of a game's AVI films, whose pictures korvel
# shows in place of the films' own codec: for each AVI film below the game's
# data folder "halvex", an AVI file of the same size and frame count whose
# pictures are Motion JPEG and whose sound (when the film has any) is 16-bit
# PCM. It goes into a folder "korvel" beside the film, where korvel looks
# for it, or with -o into one folder for the viewer's -video-dir. Only new
# files are written: no file of the game is changed, and converted films
# that exist already are kept.
#
#   tools/convert-videos.sh [-o FOLDER] GAME_FOLDER
#
# Needs ffmpeg (Debian package ffmpeg), version 5.1 or later.
set -euo pipefail

usage() {
  echo "Aufruf: $0 [-o ORDNER] SPIELORDNER" >&2
  exit 2
}

output=""
while getopts "o:h" option; do
  case $option in
    o) output=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || usage
game=$1

command -v ffmpeg >/dev/null || { echo "ffmpeg fehlt (Debian-Paket ffmpeg)" >&2; exit 1; }
# The data folder, whatever the case of its name.
data=$(find "$game" -mindepth 1 -maxdepth 1 -type d -iname halvex -print -quit 2>/dev/null || true)
[ -n "$data" ] || { echo "Kein Datenordner halvex in $game" >&2; exit 1; }

converted=0
kept=0
failed=0
while IFS= read -r -d '' film; do
  name=$(basename "$film")
  if [ -n "$output" ]; then
    target=$output/$name
  else
    target=$(dirname "$film")/korvel/$name
  fi
  if [ -e "$target" ]; then
    echo "vorhanden: $target"
    kept=$((kept + 1))
    continue
  fi
  mkdir -p "$(dirname "$target")"
  # Written beside the target first, so a failed conversion leaves nothing.
  partial=$(dirname "$target")/.$name.$$.avi
  if ffmpeg -nostdin -v error -y -i "$film" -map 0:v:0 -map '0:a:0?' \
      -c:v mjpeg -q:v 3 -pix_fmt yuvj420p -fps_mode passthrough \
      -c:a pcm_s16le -f avi "$partial" && mv "$partial" "$target"; then
    echo "gewandelt: $film -> $target"
    converted=$((converted + 1))
  else
    rm -f "$partial"
    echo "nicht gewandelt: $film" >&2
    failed=$((failed + 1))
  fi
done < <(find "$data" -type f -iname '*.avi' -not -ipath '*/korvel/*' -print0 | sort -z)

echo "$converted gewandelt, $kept vorhanden, $failed fehlgeschlagen"
[ "$failed" -eq 0 ]
