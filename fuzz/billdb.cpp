// Fuzzes the Access file reader on whole files: the header check, libmdb's pages and the tables and
// columns the bill-item library reads. The bytes are handed over as an anonymous in-memory file.

#include "core/billdb/qd_db_class.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = ::memfd_create("fuzz.dat", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    {
        TQdDbClass db("/proc/self/fd/" + std::to_string(fd));
        if (db.Connected()) {
            if (const auto specialities = db.OpenZylb(); specialities && !specialities->empty())
                (void)db.OpenFcb(specialities->front().ID);
            (void)db.OpenFsb(1);
            (void)db.OpenQdByPrefix("01");
            TQd item;
            db.GetQd("010101001", item);
        }
    }
    ::close(fd);
    return 0;
}
