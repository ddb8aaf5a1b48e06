#pragma once
#include <string>

namespace formatter {

// True when `label` may name a FAT volume: at most 11 characters, each
// printable and none of the characters FAT forbids in a label. Empty is valid.
bool IsValidVolumeLabel(const std::string& label);

// True when `label` is valid and every FAT reader takes it: fsck.fat also
// rejects '?' and '|', which the rule above lets through.
bool IsPortableVolumeLabel(const std::string& label);

// The label with a..z in upper case, as it is written to the disk.
std::string UpperCaseLabel(const std::string& label);

}  // namespace formatter
