/*
 * Drives the decoder record by record. The samples of up to kRecordsPerBatch records are gathered
 * in one stack buffer before each handover to the sink. The frame count and the codec's state live
 * in SpeechDecoding, so consecutive calls continue the same stream.
 */
#include "media/speech_decoding.h"

#include "decoder/decoder.h"

namespace media {

SpeechDecoding::SpeechDecoding(const decoder::FrameFormat& records_format) : format(records_format) {
  decoder::ResetDecoder(codec);
}

DecodingEnd DecodeRecords(SpeechDecoding& decoding, const std::uint8_t* records, std::size_t count, PcmSink& out,
                          DecodingListener* listener) {
  const decoder::FrameFormat& fmt = decoding.format;
  decoder::Word16 params[decoder::kParamsPerFrame * decoder::kMaxFramesPerRecord];
  decoder::Word16 pcm[kRecordsPerBatch * decoder::kMaxFramesPerRecord * decoder::kMaxFrame];
  for (std::size_t done = 0; done < count;) {
    // The batch size is the lesser of what is left and kRecordsPerBatch: 150 records go in batches
    // of 64, 64 and 22.
    const std::size_t batch = count - done < kRecordsPerBatch ? count - done : kRecordsPerBatch;
    decoder::Word16* end = pcm;
    for (std::size_t r = done; r < done + batch; ++r) {
      decoding.frames += fmt.frames_per_record;
      if (listener) listener->RecordStarted(decoding.frames);
      decoder::UnpackRecord(fmt, records + r * fmt.record_bytes, params);
      for (int f = 0; f < fmt.frames_per_record; ++f) {
        const decoder::FrameNotes notes =
            decoder::DecodeToPcm(decoding.codec, fmt, params + f * decoder::kParamsPerFrame, end);
        if (listener) listener->FrameDecoded(notes);
        if (decoding.codec.op.misuse.fault != decoder::DivisionFault::kNone) return DecodingEnd::kDivisionMisuse;
        // end moves on by one frame's samples; pcm is sized for a full batch of records with the
        // most frames each.
        end += fmt.frame();
      }
    }
    // The count passed is in samples, not bytes.
    if (!out.Put(pcm, static_cast<std::size_t>(end - pcm))) return DecodingEnd::kSinkFailed;
    done += batch;
  }
  return DecodingEnd::kDecoded;
}

std::string DivisionMisuseText(const decoder::DivisionMisuse& misuse) {
  if (misuse.fault == decoder::DivisionFault::kByZero) return "Division by 0, Fatal error ";
  // A division by zero gets a fixed text; any other misuse prints both operands.
  return "Division Error var1=" + std::to_string(misuse.a) + "  var2=" + std::to_string(misuse.b);
}

}  // namespace media
