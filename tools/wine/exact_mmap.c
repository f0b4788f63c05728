// Preloaded into 32-bit Wine when it runs under QEMU. QEMU 7 takes MAP_FIXED_NOREPLACE as a mere
// hint, which sends Wine's start-up on a 40-second search of the address space.
// Built without headers, so that no 32-bit development packages are needed.

extern long syscall(long number, ...);
extern int munmap(void* address, unsigned long size);
extern int unsetenv(const char* name);
extern int* __errno_location(void);

enum { kMmap2 = 192, kPageSize = 4096, kFixedNoReplace = 0x100000, kAlreadyExists = 17, kInvalid = 22 };

static void* Fail(int error) {
    *__errno_location() = error;
    return (void*)-1;
}

void* mmap64(void* wanted, unsigned long size, int protection, int flags, int file, unsigned long long offset) {
    if (offset % kPageSize != 0)
        return Fail(kInvalid);
    void* got = (void*)syscall(kMmap2, wanted, size, protection, flags, file, (long)(offset / kPageSize));
    if (got == (void*)-1 || got == wanted || !(flags & kFixedNoReplace))
        return got;
    munmap(got, size);
    return Fail(kAlreadyExists);
}

// The 64-bit programs that this process starts cannot load the library.
__attribute__((constructor)) static void KeepFromChildren(void) {
    unsetenv("LD_PRELOAD");
}
