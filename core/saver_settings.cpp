#include "core/saver_settings.h"

// cppcheck-suppress uninitMemberVar ; the body sets every integer from kIntegerSettings, which lists all ten
TSaverSettings::TSaverSettings() : Drawing(kDefaultDrawing) {
  for (const IntegerSetting& setting : kIntegerSettings) this->*setting.field = setting.defaultValue;
}
