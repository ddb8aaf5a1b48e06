/*
 * Write appends and records the largest single write. Rewrite overwrites bytes already written in
 * place and counts each call, failing the test if the span reaches past them. Neither reports
 * failure.
 */
#pragma once
// An output kept in memory, as the web page's worker keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "media/byte_sink.h"

struct CollectingSink : media::ByteSink {
  bool Write(const std::uint8_t* data, std::size_t size) override {
    bytes.append(reinterpret_cast<const char*>(data), size);
    largest_write = std::max(largest_write, size);
    return true;
  }
  bool Rewrite(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override {
    EXPECT_LE(offset + size, bytes.size());
    bytes.replace(offset, size, reinterpret_cast<const char*>(data), size);
    ++rewrites;
    return true;
  }

  std::string bytes;
  std::size_t largest_write = 0;
  int rewrites = 0;
};
