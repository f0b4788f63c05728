// Each module has its own static C++ runtime, which reserves memory for exceptions when it is loaded
// and expects the process to end with it. A driver is loaded and unloaded many times in one process.

namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

struct RuntimeReserve {
    ~RuntimeReserve() { __gnu_cxx::__freeres(); }
};

// Constructed first, so destroyed last.
[[gnu::init_priority(101)]] RuntimeReserve reserve;

}  // namespace
