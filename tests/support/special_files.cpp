/*
 * Creates a named pipe or a bound socket at a given path through POSIX calls, with failures thrown
 * as std::runtime_error naming the path.
 */
#include "support/special_files.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace kalvaro::testing {

void MakeFifo(const std::filesystem::path& path) {
  if (::mkfifo(path.c_str(), 0600) != 0)
    throw std::runtime_error("cannot make the named pipe " + path.string());
}

void MakeSocket(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  // The copy below includes the closing zero, so a path exactly as long as sun_path is already
  // refused.
  if (text.size() >= sizeof address.sun_path)
    throw std::runtime_error("socket path too long: " + text);
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  const int handle = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound = handle >= 0 && ::bind(handle, reinterpret_cast<const sockaddr*>(&address),
                                           sizeof address) == 0;
  // Closing the handle does not unlink the bound path: the socket file stays on disk.
  if (handle >= 0) ::close(handle);
  if (!bound) throw std::runtime_error("cannot make the socket " + text);
}

}  // namespace kalvaro::testing
