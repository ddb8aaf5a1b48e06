#pragma once
// The console program around the speech decoding, shared by the decoders of
// both bitstream formats: arguments, texts and statuses.
#include "decoder/frame_format.h"

namespace decoder {

struct ProgramTexts {
  const char* banner;     // the title line, e.g. "G.729a 4.4 kbit/s SPEECH DECODER"
  const char* box_title;  // the centred line of the box
};

int RunDecoderProgram(const FrameFormat& fmt, const ProgramTexts& texts, int argc, char** argv);

}  // namespace decoder
