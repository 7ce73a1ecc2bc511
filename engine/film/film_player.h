#pragma once
// Plays one of the game's films onto the 640×480 frame: Smacker films
// (".smk") decoded frame by frame, AVI films (".avi") whose pictures come
// from their converted MJPEG version (converted_film_path.h) and whose
// sound comes from either file. Without a converted version an AVI film
// shows a dark box with a progress bar.
//
//   FilmPlayer film(root, "intro/halvex2.smk", false, false, "");
//   film.draw(surface);
//   while (...) if (film.advance(seconds)) film.draw(surface);
//
// The game plays films silent: their sound is decoded, counted and
// dropped. The viewer gives a film a sound device of its own with
// attachAudioDevice; the film's sound then also drives an AVI film's clock.
// Everything runs on the caller's thread; only the film sound's feed is
// shared with the audio thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/mapped_file.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/film_sound.h"
#include "engine/audio/pcm_block.h"
#include "engine/core/data_root.h"
#include "engine/film/avi_audio_stream.h"
#include "engine/film/avi_file.h"
#include "engine/film/mjpeg_film.h"
#include "engine/film/smacker_decoder.h"
#include "engine/formats/pak_room.h"
#include "engine/render/surface.h"

namespace halvex {

// A Smacker film decodes at most this many frames in one advance; the
// frames left over stay due for the next one.
inline constexpr int kFilmFramesPerAdvance = 64;

class FilmPlayer {
 public:
  // Opens the film (the name as the game writes it; case and backslashes do
  // not matter for the kind) and decodes its first frame. roomBackground
  // places a Smacker film of a room (levels/<area>/<room>/<name>.smk) on the
  // room's picture where its room script puts it. convertedFolder is where
  // converted AVI films lie ("" for beside the film). Throws "-video: nur
  // .smk und .avi" for other names, and the errors of the file, the
  // decoders, the room script and the room file; nothing stays open.
  FilmPlayer(const DataRoot& root, const std::string& name, bool loop, bool roomBackground,
             const std::string& convertedFolder);
  // Logs the sound and decoding statistics.
  ~FilmPlayer();

  FilmPlayer(const FilmPlayer&) = delete;
  FilmPlayer& operator=(const FilmPlayer&) = delete;

  // Moves the film to t seconds on the caller's clock (0 at the film's
  // start); true when the frame to show changed. Damaged frames, sound
  // chunks and JPEG pictures throw.
  bool advance(double t);
  // The current frame; the last one once the film has ended.
  void draw(Surface& surface);
  // The film's length in seconds, 0 when it cannot be told.
  double durationSeconds() const;
  // Makes the film start t seconds in; before the first advance. Nothing
  // for t ≤ 0.
  void seek(double t);
  // A sound device of the film's own on the window (viewer only). A failure
  // is logged ("Filmton aus: %s") and the film stays silent.
  void attachAudioDevice(const krv::platform::WindowBackend* window);

  // What tests look at.
  const std::string& name() const { return name_; }
  bool ended() const { return ended_; }
  std::int64_t framesShown() const { return framesShown_; }  // Smacker: frames decoded
  std::uint32_t frameIndex() const { return frameIndex_; }   // AVI: the frame shown
  std::uint32_t frameCount() const { return frameCount_; }   // AVI: chunks of its video stream
  std::uint32_t soundBlocks() const { return soundBlocks_; }
  std::uint64_t samplesPerChannel() const { return samplesPerChannel_; }
  const FilmSound* filmSound() const { return filmSound_.get(); }
  const SmackerDecoder* smacker() const { return smacker_.get(); }

 private:
  // A sound block decoded while opening, kept for the first film sound.
  struct KeptBlock {
    PcmBlock block;
    std::vector<std::int16_t> samples;
  };

  void openSmacker(bool roomBackground);
  void openAvi(const std::string& convertedFolder);
  void openConverted(const std::string& path);
  void chooseSourceSound();
  void placeInRoom();
  bool advanceSmacker(double elapsed);
  bool advanceAvi(double t, double elapsed);
  void restartAvi(double t);
  void decodeMjpeg(std::uint32_t n);
  void drawSmacker(Surface& surface) const;
  void drawAvi(Surface& surface);
  void makeFilmSound();
  void onSoundBlock(const PcmBlock& block);
  const AviStream* videoStream() const;
  double framesPerSecond() const;

  const DataRoot& root_;
  std::string passedName_;  // as the caller wrote it, for the log
  std::string name_;        // lowered, with forward slashes
  bool loop_;
  std::unique_ptr<MappedFile> film_;
  std::unique_ptr<SmackerDecoder> smacker_;
  std::unique_ptr<AviFile> avi_;
  std::unique_ptr<AviAudioStream> sound_;
  std::unique_ptr<MappedFile> convertedFile_;
  std::unique_ptr<MjpegFilm> mjpeg_;
  const AviFile* soundSource_ = nullptr;
  int soundStreamIndex_ = -1;
  int videoStreamIndex_ = -1;  // the first "vids" stream, else 0, −1 without streams
  std::uint32_t frameIndex_ = 0;
  std::uint32_t frameCount_ = 0;
  double clockOffset_ = 0.0;
  double soundStartSeconds_ = 0.0;
  std::int64_t framesShown_ = 0;
  bool ended_ = false;
  double mjpegMillis_ = 0.0;
  std::uint32_t mjpegFrames_ = 0;
  std::unique_ptr<PakRoom> room_;
  int animX_ = 0;
  int animY_ = 0;
  int cropX_ = 0;
  int cropY_ = 0;
  std::unique_ptr<AudioDevice> ownDevice_;
  std::unique_ptr<FilmSound> filmSound_;
  std::uint64_t samplesPerChannel_ = 0;
  std::uint32_t soundBlocks_ = 0;
  int peak_ = 0;
  bool keepingSound_ = true;  // while opening: blocks are kept for the first film sound
  std::vector<KeptBlock> keptBlocks_;
};

}  // namespace halvex
