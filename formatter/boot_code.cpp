#include "formatter/boot_code.h"

#include "formatter/boot/boot_loader_code.h"

namespace formatter {

// The loader assembled from formatter/boot/boot_loader.asm at build time.
BootCode BootLoaderCode() { return {kBootLoaderCode, sizeof kBootLoaderCode}; }

}  // namespace formatter
