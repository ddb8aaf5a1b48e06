// The web page's way into the converter: the in-memory pipeline behind a few
// plain functions that a worker calls. Each conversion has an instance of
// the module of its own, which goes with everything in it when it ends. The outputs
// go to the worker as they are made (emit_output), so the module holds no
// more than one piece of them.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "converter/memory_conversion.h"
#include "converter/mp3_tag.h"
#include "media/byte_sink.h"

namespace {

// Shows the worker output bytes, appended (offset below 0) or replacing bytes
// from `offset` on: a view of the module's memory, which the worker copies
// before the call returns.
EM_JS(void, emit_output, (int format, double offset, const std::uint8_t* data, int size), {
  Module.onOutput(format, offset, HEAPU8.subarray(data, data + size));
});

// The outputs as the worker numbers them (its FORMATS).
enum class OutputFormat { kWav, kMp3 };

class WorkerSink : public media::ByteSink {
 public:
  explicit WorkerSink(OutputFormat format) : format_(static_cast<int>(format)) {}
  bool Write(const std::uint8_t* data, std::size_t size) override {
    emit_output(format_, -1, data, static_cast<int>(size));
    return true;
  }
  bool Rewrite(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override {
    emit_output(format_, static_cast<double>(offset), data, static_cast<int>(size));
    return true;
  }

 private:
  int format_;
};

struct WebConversion {
  WebConversion(const converter::MemoryConversionSetup& setup, std::uint64_t size)
      : conversion(setup, size, wav, mp3) {}

  WorkerSink wav{OutputFormat::kWav};
  WorkerSink mp3{OutputFormat::kMp3};
  converter::MemoryConversion conversion;
  std::vector<std::uint8_t> input;  // the next bytes of the recording
};

}  // namespace

extern "C" {

// A conversion of a recording of `size` bytes; MP3 at `bitrate_kbps` when
// `mp3` is not 0, tagged with `title` (UTF-8) and the recording's local date.
EMSCRIPTEN_KEEPALIVE WebConversion* conversion_begin(double size, int mp3, int bitrate_kbps, const char* title,
                                                     int year, int month, int day, int hour, int minute) {
  converter::MemoryConversionSetup setup;
  setup.mp3_output = mp3 != 0;
  setup.mp3.bitrate_kbps = bitrate_kbps;
  setup.mp3.tag_frames = converter::RecordingTagFrames(title, {year, month, day, hour, minute});
  return new WebConversion(setup, static_cast<std::uint64_t>(size));
}

// Room in the module for the next `size` bytes of the recording.
EMSCRIPTEN_KEEPALIVE std::uint8_t* conversion_input(WebConversion* c, int size) {
  c->input.resize(static_cast<std::size_t>(size));
  return c->input.data();
}

// Converts the bytes put in the room; returns the MemoryOutcome's number.
EMSCRIPTEN_KEEPALIVE int conversion_feed(WebConversion* c) {
  return static_cast<int>(c->conversion.Feed(c->input.data(), c->input.size()));
}

EMSCRIPTEN_KEEPALIVE int conversion_finish(WebConversion* c) { return static_cast<int>(c->conversion.Finish()); }

// The RecordingKind's number.
EMSCRIPTEN_KEEPALIVE int conversion_kind(WebConversion* c) { return static_cast<int>(c->conversion.kind()); }

EMSCRIPTEN_KEEPALIVE double conversion_duration(WebConversion* c) { return c->conversion.duration(); }

EMSCRIPTEN_KEEPALIVE double conversion_skipped_bytes(WebConversion* c) {
  return static_cast<double>(c->conversion.skipped_bytes());
}

// What the encoder said when it failed, or the decoder's line on a misused
// division (UTF-8).
EMSCRIPTEN_KEEPALIVE const char* conversion_reason(WebConversion* c) { return c->conversion.reason().c_str(); }

}  // extern "C"
