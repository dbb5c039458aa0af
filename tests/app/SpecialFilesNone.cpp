// Platforms without FIFOs and device nodes in the file system: the tests
// that need them are skipped.
#include "SpecialFiles.h"

QString MakeFifo(const QString&) { return QStringLiteral("no FIFOs on this platform"); }

QString MakeCharacterDevice(const QString&) { return QStringLiteral("no device nodes on this platform"); }
