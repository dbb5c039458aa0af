// POSIX: a FIFO, and a character device with /dev/full's numbers (making one
// needs the privilege to, which a container or an ordinary user may lack).
#include "SpecialFiles.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>
#if __has_include(<sys/sysmacros.h>)
#include <sys/sysmacros.h>  // makedev, where sys/types.h leaves it out
#endif

namespace {

QString Made(int result) { return result == 0 ? QString() : QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

QString MakeFifo(const QString& path) { return Made(mkfifo(QFile::encodeName(path).constData(), 0644)); }

QString MakeCharacterDevice(const QString& path) {
  return Made(mknod(QFile::encodeName(path).constData(), S_IFCHR | 0644, makedev(1, 7)));
}
