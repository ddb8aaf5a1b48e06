#include "tools/plover/mp3_encoder.h"

#include <lame/lame.h>

#include "platform/utf8_text.h"

namespace plover {
namespace {

// Puts one text frame into the tag: as Latin-1 where every character has a
// Latin-1 code, else as UTF-16 with its byte-order mark.
bool SetTextFrame(lame_global_struct* lame, const TagFrame& frame) {
  const std::u16string text = platform::Utf16FromUtf8(frame.text);
  std::string latin1;
  for (char16_t unit : text) {
    if (unit > 0xFF) {
      std::vector<unsigned short> utf16 = {0xFEFF};
      utf16.insert(utf16.end(), text.begin(), text.end());
      utf16.push_back(0);
      return id3tag_set_textinfo_utf16(lame, frame.id.c_str(), utf16.data()) == 0;
    }
    latin1.push_back(static_cast<char>(unit));
  }
  return id3tag_set_textinfo_latin1(lame, frame.id.c_str(), latin1.c_str()) == 0;
}

// An ID3v2 tag with the given frames and the encoder's name. The library's
// own name of the encoder tells the pointer size; this one is the same for
// every build, so that the same options give the same bytes everywhere.
StepResult SetTag(lame_global_struct* lame, const std::vector<TagFrame>& frames) {
  id3tag_init(lame);
  id3tag_v2_only(lame);
  const std::string encoder = std::string("LAME version ") + get_lame_version() + " (" + get_lame_url() + ")";
  if (!SetTextFrame(lame, {"TSSE", encoder})) return StepResult::Failed("the encoder cannot make a tag");
  for (const TagFrame& frame : frames) {
    if (!SetTextFrame(lame, frame)) {
      return StepResult::Failed("the encoder cannot put " + frame.id + "=" + frame.text + " into the tag");
    }
  }
  return StepResult::Done();
}

}  // namespace

std::vector<int> ConstantBitrates(int sample_rate) {
  // The bit rate table of the MPEG version the encoder writes at this rate
  // (1: MPEG-1, 0: MPEG-2, 2: MPEG-2.5), asked rate by rate whether the
  // encoder keeps it.
  const int version = sample_rate >= 32000 ? 1 : sample_rate >= 16000 ? 0 : 2;
  std::vector<int> kept;
  for (int index = 1; index < 15; ++index) {
    const int bitrate = lame_get_bitrate(version, index);
    lame_global_struct* lame = lame_init();
    if (!lame) break;
    lame_set_in_samplerate(lame, sample_rate);
    lame_set_num_channels(lame, 1);
    lame_set_brate(lame, bitrate);
    if (lame_init_params(lame) >= 0 && lame_get_brate(lame) == bitrate) kept.push_back(bitrate);
    lame_close(lame);
  }
  return kept;
}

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
  if (!options.tag_frames.empty()) {
    const StepResult tagged = SetTag(lame_, options.tag_frames);
    if (!tagged.ok) return tagged;
  }
  if (lame_init_params(lame_) < 0) {
    return StepResult::Failed("the encoder refuses these settings for " + std::to_string(sample_rate) +
                              " Hz input");
  }
  // The library quietly lowers a constant rate that the input's rate cannot
  // carry; an MP3 other than the one asked for is refused instead.
  if (options.vbr_quality < 0 && options.bitrate_kbps > 0 && lame_get_brate(lame_) != options.bitrate_kbps) {
    std::string allowed;
    const std::vector<int> rates = ConstantBitrates(sample_rate);
    for (std::size_t i = 0; i < rates.size(); ++i) {
      allowed += (i == 0 ? "" : i + 1 == rates.size() ? " or " : ", ") + std::to_string(rates[i]);
    }
    return StepResult::Failed("-b " + std::to_string(options.bitrate_kbps) + ": " + std::to_string(sample_rate) +
                              " Hz input takes a bit rate of " + allowed + " kbit/s");
  }
  // The tag, when there is one, leads the stream; the information frame
  // follows it.
  info_frame_offset_ = lame_get_id3v2_tag(lame_, nullptr, 0);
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

InfoFrame Mp3Encoder::FinalInfoFrame() const {
  InfoFrame frame{info_frame_offset_, std::vector<std::uint8_t>(lame_get_lametag_frame(lame_, nullptr, 0))};
  if (!frame.bytes.empty()) {
    frame.bytes.resize(lame_get_lametag_frame(lame_, frame.bytes.data(), frame.bytes.size()));
  }
  return frame;
}

}  // namespace plover
