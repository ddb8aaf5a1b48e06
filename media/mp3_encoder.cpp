#include "media/mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <string>

#include "platform/utf8_text.h"

namespace media {

using platform::Outcome;

namespace {

// The library's bound for the output of one call for `frames` frames, and
// for its last bytes.
constexpr std::size_t kFlushBytes = 7200;
std::size_t OutputBound(std::size_t frames) { return frames + frames / 4 + kFlushBytes; }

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
// every build, so that the same settings give the same bytes everywhere.
Outcome SetTag(lame_global_struct* lame, const std::vector<TagFrame>& frames) {
  id3tag_init(lame);
  id3tag_v2_only(lame);
  const std::string encoder = std::string("LAME version ") + get_lame_version() + " (" + get_lame_url() + ")";
  if (!SetTextFrame(lame, {"TSSE", encoder})) return Outcome::Failed("the encoder cannot make a tag");
  for (const TagFrame& frame : frames) {
    if (!SetTextFrame(lame, frame)) {
      return Outcome::Failed("the encoder cannot put " + frame.id + "=" + frame.text + " into the tag");
    }
  }
  return Outcome::Done();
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

Outcome Mp3Encoder::Start(int channels, int sample_rate, const Mp3Settings& settings) {
  lame_ = lame_init();
  if (!lame_) return Outcome::Failed("out of memory");
  channels_ = channels;
  lame_set_num_channels(lame_, channels);
  lame_set_in_samplerate(lame_, sample_rate);
  if (settings.vbr_quality >= 0) {
    lame_set_VBR(lame_, vbr_default);
    lame_set_VBR_quality(lame_, settings.vbr_quality);
    if (settings.bitrate_kbps > 0) lame_set_VBR_min_bitrate_kbps(lame_, settings.bitrate_kbps);
  } else if (settings.bitrate_kbps > 0) {
    lame_set_brate(lame_, settings.bitrate_kbps);
  }
  if (settings.high_quality) lame_set_quality(lame_, 2);
  if (!settings.tag_frames.empty()) {
    const Outcome tagged = SetTag(lame_, settings.tag_frames);
    if (!tagged.ok) return tagged;
  }
  if (lame_init_params(lame_) < 0) {
    return Outcome::Failed("the encoder refuses these settings for " + std::to_string(sample_rate) + " Hz input");
  }
  // The library quietly lowers a constant rate that the input's rate cannot
  // carry; an MP3 other than the one asked for is refused instead.
  if (settings.vbr_quality < 0 && settings.bitrate_kbps > 0 && lame_get_brate(lame_) != settings.bitrate_kbps) {
    std::string allowed;
    const std::vector<int> rates = ConstantBitrates(sample_rate);
    for (std::size_t i = 0; i < rates.size(); ++i) {
      allowed += (i == 0 ? "" : i + 1 == rates.size() ? " or " : ", ") + std::to_string(rates[i]);
    }
    return Outcome::Failed("-b " + std::to_string(settings.bitrate_kbps) + ": " + std::to_string(sample_rate) +
                           " Hz input takes a bit rate of " + allowed + " kbit/s");
  }
  // The tag, when there is one, leads the stream; the information frame
  // follows it.
  info_frame_offset_ = lame_get_id3v2_tag(lame_, nullptr, 0);
  portion_.resize(kMp3PortionFrames * static_cast<std::size_t>(channels));
  held_ = 0;
  mp3_.resize(OutputBound(kMp3PortionFrames));
  return Outcome::Done();
}

Mp3End Mp3Encoder::EncodeHeld(ByteSink& out) {
  const int n = static_cast<int>(held_);
  std::int16_t* pcm = portion_.data();
  const int size = static_cast<int>(mp3_.size());
  const int written = channels_ == 2 ? lame_encode_buffer_interleaved(lame_, pcm, n, mp3_.data(), size)
                                     : lame_encode_buffer(lame_, pcm, pcm, n, mp3_.data(), size);
  held_ = 0;
  if (written < 0) return Mp3End::kEncoderFailed;
  return out.Write(mp3_.data(), static_cast<std::size_t>(written)) ? Mp3End::kDone : Mp3End::kSinkFailed;
}

Mp3End Mp3Encoder::Encode(const std::int16_t* samples, std::size_t frames, ByteSink& out) {
  const std::size_t channels = static_cast<std::size_t>(channels_);
  while (frames > 0) {
    const std::size_t take = std::min(frames, kMp3PortionFrames - held_);
    std::copy(samples, samples + take * channels, portion_.begin() + held_ * channels);
    held_ += take;
    samples += take * channels;
    frames -= take;
    if (held_ == kMp3PortionFrames) {
      const Mp3End encoded = EncodeHeld(out);
      if (encoded != Mp3End::kDone) return encoded;
    }
  }
  return Mp3End::kDone;
}

Mp3End Mp3Encoder::Finish(ByteSink& out) {
  if (held_ > 0) {
    const Mp3End encoded = EncodeHeld(out);
    if (encoded != Mp3End::kDone) return encoded;
  }
  const int written = lame_encode_flush(lame_, mp3_.data(), static_cast<int>(kFlushBytes));
  if (written < 0) return Mp3End::kEncoderFailed;
  if (!out.Write(mp3_.data(), static_cast<std::size_t>(written))) return Mp3End::kSinkFailed;
  std::vector<std::uint8_t> info(lame_get_lametag_frame(lame_, nullptr, 0));
  if (info.empty()) return Mp3End::kDone;
  info.resize(lame_get_lametag_frame(lame_, info.data(), info.size()));
  return out.Rewrite(info_frame_offset_, info.data(), info.size()) ? Mp3End::kDone : Mp3End::kSinkFailed;
}

}  // namespace media
