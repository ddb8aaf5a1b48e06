#include <cstring>

#include "platform/system_info.h"
#include "platform/text.h"

namespace platform {

namespace {

struct LocaleId {
  const char* name;  // language, or language_TERRITORY
  std::uint16_t id;
};

// Territory-specific identifiers first; a bare language falls back to the
// entry of its own name, which is the variant Windows treats as the main one.
// Macao writes traditional characters, but its own identifier (0x1404) has
// no table of texts: it takes Hong Kong's, which reads traditional Chinese,
// as the web page does.
const LocaleId kLocales[] = {
    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009},
    {"en_NZ", 0x1409}, {"en_IE", 0x1809}, {"en_ZA", 0x1C09}, {"en_JM", 0x2009},
    {"en_BZ", 0x2809}, {"en_TT", 0x2C09}, {"en_ZW", 0x3009}, {"en_PH", 0x3409},
    {"en_IN", 0x4009}, {"en_SG", 0x4809}, {"en", 0x0409},
    {"zh_TW", 0x0404}, {"zh_CN", 0x0804}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004},
    {"zh_MO", 0x0C04}, {"zh", 0x0804},
    {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"de_LU", 0x1007},
    {"de_LI", 0x1407}, {"de", 0x0407},
    {"fr_FR", 0x040C}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C},
    {"fr_LU", 0x140C}, {"fr", 0x040C},
    {"es_ES", 0x0C0A}, {"es_MX", 0x080A}, {"es_AR", 0x2C0A}, {"es", 0x0C0A},
    {"it_IT", 0x0410}, {"it_CH", 0x0810}, {"it", 0x0410},
    {"nl_NL", 0x0413}, {"nl_BE", 0x0813}, {"nl", 0x0413},
    {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"pt", 0x0816},
    {"sv_SE", 0x041D}, {"sv_FI", 0x081D}, {"sv", 0x041D},
    {"ja", 0x0411}, {"ko", 0x0412}, {"ru", 0x0419}, {"pl", 0x0415}, {"cs", 0x0405},
    {"da", 0x0406}, {"el", 0x0408}, {"fi", 0x040B}, {"he", 0x040D}, {"hu", 0x040E},
    {"nb", 0x0414}, {"no", 0x0414}, {"ro", 0x0418}, {"hr", 0x041A}, {"sk", 0x041B},
    {"tr", 0x041F}, {"th", 0x041E}, {"uk", 0x0422}, {"ar", 0x0401}, {"vi", 0x042A},
    {"id", 0x0421}, {"ms", 0x043E}, {"hi", 0x0439}, {"ca", 0x0403}, {"bg", 0x0402},
    {"sl", 0x0424}, {"et", 0x0425}, {"lv", 0x0426}, {"lt", 0x0427}, {"fa", 0x0429},
};

const std::uint16_t kEnglishUs = 0x0409;

bool FindLocale(const std::string& name, std::uint16_t* id) {
  for (const LocaleId& entry : kLocales) {
    if (name == entry.name) {
      *id = entry.id;
      return true;
    }
  }
  return false;
}

}  // namespace

std::uint16_t LanguageIdFromLocale(const std::string& locale) {
  // language[_TERRITORY][.codeset][@modifier]
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  std::string::size_type underscore = name.find('_');
  std::string language = ToLowerAscii(name.substr(0, underscore));
  std::uint16_t id = kEnglishUs;
  if (underscore != std::string::npos) {
    std::string territory = ToUpperAscii(name.substr(underscore + 1));
    if (FindLocale(language + "_" + territory, &id)) return id;
  }
  if (FindLocale(language, &id)) return id;
  return kEnglishUs;
}

}  // namespace platform
