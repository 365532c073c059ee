#include "startup/dispatch.h"

#include "startup/saver_globals.h"

int RunSaverMode() {
  switch (SaverMode) {
    case smRun:
    case smConfig:
    case smConfigAlone:
    case smPreview:
    case smPassword:
      break;
  }
  return 0;
}
