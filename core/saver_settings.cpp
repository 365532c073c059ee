#include "core/saver_settings.h"

#include <stdexcept>

// cppcheck-suppress uninitMemberVar ; the body sets every integer from kIntegerSettings, which lists all ten
TSaverSettings::TSaverSettings() : Drawing(kDefaultDrawing) {
  for (const IntegerSetting& setting : kIntegerSettings) this->*setting.field = setting.defaultValue;
}

const IntegerSetting& IntegerSettingNamed(std::string_view name) {
  for (const IntegerSetting& setting : kIntegerSettings) {
    if (setting.name == name) return setting;
  }
  throw std::invalid_argument("no such setting");
}
