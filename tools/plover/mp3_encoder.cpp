#include "tools/plover/mp3_encoder.h"

#include <lame/lame.h>

namespace plover {

Mp3Encoder::~Mp3Encoder() {
  if (lame_) lame_close(lame_);
}

StepResult Mp3Encoder::Start(int channels, int sample_rate, const Options& options) {
  lame_ = lame_init();
  if (!lame_) return StepResult::Failed("out of memory");
  channels_ = channels;
  lame_set_num_channels(lame_, channels);
  lame_set_in_samplerate(lame_, sample_rate);
  if (options.vbr_quality >= 0) {
    lame_set_VBR(lame_, vbr_default);
    lame_set_VBR_quality(lame_, options.vbr_quality);
    if (options.bitrate_kbps > 0) lame_set_VBR_min_bitrate_kbps(lame_, options.bitrate_kbps);
  } else if (options.bitrate_kbps > 0) {
    lame_set_brate(lame_, options.bitrate_kbps);
  }
  if (options.high_quality) lame_set_quality(lame_, 2);
  if (lame_init_params(lame_) < 0) {
    return StepResult::Failed("the encoder refuses these settings for " + std::to_string(sample_rate) +
                              " Hz input");
  }
  return StepResult::Done();
}

bool Mp3Encoder::Encode(std::int16_t* samples, std::size_t frames, std::vector<std::uint8_t>* mp3) {
  // The library's own bound for the output of one call.
  mp3->resize(frames + frames / 4 + 7200);
  const int n = static_cast<int>(frames);
  const int size = static_cast<int>(mp3->size());
  const int written = channels_ == 2
      ? lame_encode_buffer_interleaved(lame_, samples, n, mp3->data(), size)
      : lame_encode_buffer(lame_, samples, samples, n, mp3->data(), size);
  if (written < 0) return false;
  mp3->resize(static_cast<std::size_t>(written));
  return true;
}

bool Mp3Encoder::Finish(std::vector<std::uint8_t>* mp3) {
  mp3->resize(7200);
  const int written = lame_encode_flush(lame_, mp3->data(), static_cast<int>(mp3->size()));
  if (written < 0) return false;
  mp3->resize(static_cast<std::size_t>(written));
  return true;
}

std::vector<std::uint8_t> Mp3Encoder::InfoFrame() const {
  std::vector<std::uint8_t> frame(lame_get_lametag_frame(lame_, nullptr, 0));
  if (!frame.empty()) {
    frame.resize(lame_get_lametag_frame(lame_, frame.data(), frame.size()));
  }
  return frame;
}

}  // namespace plover
