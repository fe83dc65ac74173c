// A real-time check for a host's audio callback, loaded with LD_PRELOAD.
//
// A host marks its audio callback with zq_rtcheck_enter() and
// zq_rtcheck_leave() (found with dlsym, so a host runs without this library
// too). While a thread is marked, every heap call, every lock that would
// block (tried first, counted only when taken), every condition or semaphore
// wait, every sleep and yield and every system call are counted, with the
// backtrace of the first few. System calls are seen in the kernel wherever
// they are made, inside libc too (the futex wake-up of an unlock that found
// a sleeper): a marked thread runs under Linux's syscall user dispatch (5.11
// and later) with a selector byte that blocks its system calls while it is
// marked, and a SIGSYS handler counts each and makes it on its behalf. Where
// the kernel refuses that, the report says so ("syscall_dispatch 0") and only
// libc's entry points of system calls are seen. Locks taken at
// once are counted too, as a figure, not a fault: JUCE's wrappers take the
// parameters' listener locks for every automation point. With
// ZQ_RTCHECK_MODULE set, an event counts only when its first caller outside
// the system's libraries lies in an object whose path holds that text (the
// plug-in's own code, JUCE's wrapper in it included, not the host's). At exit a report goes to the file ZQ_RTCHECK_REPORT names, or
// to standard error.

#ifndef _GNU_SOURCE
 #define _GNU_SOURCE
#endif

#include <atomic>
#include <initializer_list>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cstdint>

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#ifndef PR_SET_SYSCALL_USER_DISPATCH
 #define PR_SET_SYSCALL_USER_DISPATCH 59
 #define PR_SYS_DISPATCH_ON 1
 #define SYSCALL_DISPATCH_FILTER_ALLOW 0
 #define SYSCALL_DISPATCH_FILTER_BLOCK 1
#endif

extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);
}

namespace
{
// The last kind is no fault of the callback's code: the loader's first
// allocation of a thread-local block, once per thread and library.
enum Kind { allocation, release, lockWait, wait, sleepOrYield, systemCall, threadLocalSetUp, numKinds };
const char* const kindNames[numKinds] = { "allocations", "frees", "lock_waits", "waits", "sleeps", "system_calls",
                                          "thread_local_set_ups" };

constexpr int maxRecorded = 6, maxFrames = 32;

struct Recorded
{
    Kind kind;
    const char* call;
    int numFrames;
    void* frames[maxFrames];
};

std::atomic<long long> counts[numKinds];
std::atomic<long long> callbacks { 0 }, longestLockWaitNs { 0 }, totalLockWaitNs { 0 }, locksTaken { 0 };
std::atomic<int> numRecorded { 0 };
Recorded recorded[maxRecorded];
const char* moduleFilter = nullptr;

// Per thread: inside a marked callback, and inside this library's own work
// (whose calls pass straight through).
__thread int marked __attribute__ ((tls_model ("initial-exec")));
__thread int busy __attribute__ ((tls_model ("initial-exec")));
// The kernel's dispatch of this thread's system calls: the selector it reads
// at each one, whether it was asked yet and whether it took it.
__thread volatile char selector __attribute__ ((tls_model ("initial-exec")));
__thread int dispatchAsked __attribute__ ((tls_model ("initial-exec")));
__thread int dispatching __attribute__ ((tls_model ("initial-exec")));
std::atomic<int> threadsDispatched { 0 }, threadsRefused { 0 };
// libc's return from a signal handler: the one system call the dispatch lets through.
void* signalReturn = nullptr;

// A marked thread's system calls trap, but for this library's own work.
void updateSelector() noexcept
{
    if (dispatching)
        selector = marked > 0 && busy == 0 ? SYSCALL_DISPATCH_FILTER_BLOCK : SYSCALL_DISPATCH_FILTER_ALLOW;
}

// This library's own work on the thread: not watched, its system calls pass.
struct OwnWork
{
    OwnWork() noexcept
    {
        ++busy;
        updateSelector();
    }

    ~OwnWork()
    {
        --busy;
        updateSelector();
    }
};

template <typename Fn>
Fn next (const char* name)
{
    return reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name));
}

// The next definition of a function, looked up on first use (no guarded
// static: its guard may itself wait in the kernel through these hooks).
#define ZQ_REAL(var, name) \
    static decltype (&::name) var = nullptr; \
    if (var == nullptr) \
        var = next<decltype (&::name)> (#name)

bool watching() noexcept { return marked > 0 && busy == 0; }

// The system's own libraries, which a call passes through on its way here.
bool isSystemLibrary (const char* path)
{
    for (const char* name : { "librtcheck", "/libc.so", "/libstdc++.so", "/libgcc_s.so", "/ld-linux", "/libm.so",
                              "/libpthread.so", "/libdl.so" })
        if (strstr (path, name) != nullptr)
            return true;

    return false;
}

// Whose doing an event is: the first caller outside the system's libraries
// (a host's code called back by the plug-in is the host's). Gives that
// caller's frame, or -1 when it is not the watched module's.
int watchedCaller (void* const* frames, int n)
{
    for (int i = 0; i < n; ++i)
    {
        Dl_info info;

        if (dladdr (frames[i], &info) == 0 || info.dli_fname == nullptr)
            continue;

        if (! isSystemLibrary (info.dli_fname))
            return moduleFilter == nullptr || *moduleFilter == 0 || strstr (info.dli_fname, moduleFilter) != nullptr ? i : -1;
    }

    return -1;
}

// Every event by the code that made it: a table of call sites, so that a
// report names each place and how often, beyond the first few backtraces.
constexpr int maxSites = 256;

struct Site
{
    std::atomic<void*> address { nullptr };
    std::atomic<int> kind { 0 };
    std::atomic<long long> count { 0 };
};

Site sites[maxSites];

void countSite (void* address, Kind kind)
{
    const auto start = (size_t) ((reinterpret_cast<uintptr_t> (address) >> 4) * 2654435761u) % maxSites;

    for (size_t probe = 0; probe < maxSites; ++probe)
    {
        auto& site = sites[(start + probe) % maxSites];
        void* expected = nullptr;

        if (site.address.load() == address
            || (site.address.compare_exchange_strong (expected, address) || expected == address))
        {
            site.kind.store ((int) kind);
            site.count.fetch_add (1);
            return;
        }
    }
}

bool isThreadLocalSetUp (void* const* frames, int n)
{
    for (int i = 0; i < n; ++i)
    {
        Dl_info info;

        if (dladdr (frames[i], &info) != 0 && info.dli_sname != nullptr && strcmp (info.dli_sname, "__tls_get_addr") == 0)
            return true;
    }

    return false;
}

// Counts one event of the marked thread; false when it is not the watched
// module's doing.
bool note (Kind kind, const char* call)
{
    const OwnWork own;
    void* frames[maxFrames];
    const int n = backtrace (frames, maxFrames);
    const int caller = watchedCaller (frames, n);
    const bool counted = caller >= 0;

    if (counted && kind == allocation && isThreadLocalSetUp (frames, n))
        kind = threadLocalSetUp;

    if (counted)
    {
        countSite (frames[caller], kind);
        counts[kind].fetch_add (1);
        const int slot = numRecorded.fetch_add (1);

        if (slot < maxRecorded)
        {
            auto& r = recorded[slot];
            r.kind = kind;
            r.call = call;
            r.numFrames = n;
            memcpy (r.frames, frames, sizeof (void*) * (size_t) n);
        }
    }

    return counted;
}

// A call that is itself the event (a wait, a sleep, a heap call): its own
// system calls are that event's, not counted again.
template <typename Fn>
auto counted (Kind kind, const char* call, Fn&& fn)
{
    if (! watching())
        return fn();

    note (kind, call);
    const OwnWork own;
    return fn();
}

// A system call that libc's entry point stands for: counted there only when
// the kernel does not show this thread's system calls itself.
bool watchingLibcEntry() noexcept { return watching() && ! dispatching; }

long long nowNs()
{
    timespec t;
    clock_gettime (CLOCK_MONOTONIC, &t);
    return (long long) t.tv_sec * 1000000000LL + t.tv_nsec;
}

void noteLockWait (const char* call, long long waitedNs)
{
    totalLockWaitNs.fetch_add (waitedNs);
    auto longest = longestLockWaitNs.load();

    while (waitedNs > longest && ! longestLockWaitNs.compare_exchange_weak (longest, waitedNs)) {}

    (void) call;
}

// Tries first; a lock that is free costs nothing more.
template <typename Try, typename Lock, typename Object>
int lockCounted (const char* call, Try tryLock, Lock lock, Object* object)
{
    if (! watching())
        return lock (object);

    const int tried = tryLock (object);

    // Taken at once: no wait, but a lock another thread may hold next time
    // (a figure of the whole callback, the host's own locks included).
    if (tried != EBUSY)
    {
        locksTaken.fetch_add (1);
        return tried;
    }

    const bool counted = note (lockWait, call);
    const OwnWork own;
    const auto start = nowNs();
    const int result = lock (object);

    if (counted)
        noteLockWait (call, nowNs() - start);

    return result;
}

//==============================================================================
// Every system call of a marked thread, through the kernel's dispatch.
const char* systemCallName (long number)
{
    switch (number)
    {
        case SYS_futex: return "futex";
        case SYS_read: return "read";
        case SYS_write: return "write";
        case SYS_mmap: return "mmap";
        case SYS_munmap: return "munmap";
        case SYS_brk: return "brk";
        case SYS_madvise: return "madvise";
        case SYS_mprotect: return "mprotect";
        case SYS_sched_yield: return "sched_yield";
        case SYS_nanosleep: return "nanosleep";
        case SYS_clock_nanosleep: return "clock_nanosleep";
        case SYS_poll: return "poll";
        case SYS_ioctl: return "ioctl";
        case SYS_openat: return "openat";
        case SYS_close: return "close";
        case SYS_getpid: return "getpid";
        case SYS_gettid: return "gettid";
        case SYS_rt_sigprocmask: return "rt_sigprocmask";
        default: return "system call";
    }
}

#if defined(__x86_64__)
long rawSystemCall (long number, long a, long b, long c, long d, long e, long f) noexcept
{
    long result;
    register long r10 __asm__ ("r10") = d;
    register long r8 __asm__ ("r8") = e;
    register long r9 __asm__ ("r9") = f;
    __asm__ volatile ("syscall" : "=a" (result) : "a" (number), "D" (a), "S" (b), "d" (c), "r" (r10), "r" (r8), "r" (r9)
                      : "rcx", "r11", "memory");
    return result;
}

// A signal mask change made from the handler would be undone by the return
// from it: it is made in the mask that return restores.
long changeInterruptedMask (ucontext_t& context, long how, const void* set, void* old) noexcept
{
    uint64_t mask;
    memcpy (&mask, &context.uc_sigmask, sizeof (mask));

    if (old != nullptr)
        memcpy (old, &mask, sizeof (mask));

    if (set != nullptr)
    {
        uint64_t change;
        memcpy (&change, set, sizeof (change));
        mask = how == SIG_BLOCK ? (mask | change) : how == SIG_UNBLOCK ? (mask & ~change) : change;
        mask &= ~((1ull << (SIGKILL - 1)) | (1ull << (SIGSTOP - 1)));
        memcpy (&context.uc_sigmask, &mask, sizeof (mask));
    }

    return 0;
}

// The kernel stopped a marked thread's system call: count it, then make it.
void onSystemCall (int, siginfo_t* info, void* raw)
{
    const bool watched = watching();
    const OwnWork own;
    auto& context = *static_cast<ucontext_t*> (raw);
    auto* r = context.uc_mcontext.gregs;
    const long number = info->si_syscall;

    if (watched)
        note (systemCall, systemCallName (number));

    r[REG_RAX] = number == SYS_rt_sigprocmask
                     ? changeInterruptedMask (context, r[REG_RDI], (const void*) r[REG_RSI], (void*) r[REG_RDX])
                     : rawSystemCall (number, r[REG_RDI], r[REG_RSI], r[REG_RDX], r[REG_R10], r[REG_R8], r[REG_R9]);
}

void installSystemCallHandler()
{
    struct sigaction action {};
    action.sa_sigaction = onSystemCall;
    action.sa_flags = SA_SIGINFO;

    if (sigaction (SIGSYS, &action, nullptr) != 0)
        return;

    // libc puts its own return in place; read back, it is the one let through.
    struct sigaction installed {};
    if (sigaction (SIGSYS, nullptr, &installed) == 0)
        signalReturn = reinterpret_cast<void*> (installed.sa_restorer);
}
#else
void installSystemCallHandler() {}
#endif

// On a thread's first marked callback.
void startDispatch() noexcept
{
    if (dispatchAsked)
        return;

    dispatchAsked = 1;
    const OwnWork own;

    if (signalReturn != nullptr
        && prctl (PR_SET_SYSCALL_USER_DISPATCH, PR_SYS_DISPATCH_ON, (unsigned long) signalReturn, 16ul, &selector) == 0)
    {
        dispatching = 1;
        threadsDispatched.fetch_add (1);
    }
    else
    {
        threadsRefused.fetch_add (1);
    }
}

void writeReport()
{
    const OwnWork own;
    const char* path = getenv ("ZQ_RTCHECK_REPORT");
    FILE* out = path != nullptr && *path != 0 ? fopen (path, "w") : stderr;

    if (out == nullptr)
        out = stderr;

    fprintf (out, "callbacks %lld\n", callbacks.load());

    for (int k = 0; k < numKinds; ++k)
        fprintf (out, "%s %lld\n", kindNames[k], counts[k].load());

    // 1 when the kernel showed every marked thread's system calls.
    fprintf (out, "syscall_dispatch %d\n", threadsDispatched.load() > 0 && threadsRefused.load() == 0 ? 1 : 0);
    fprintf (out, "locks_taken %lld\n", locksTaken.load());
    fprintf (out, "longest_lock_wait_us %.1f\n", (double) longestLockWaitNs.load() / 1000.0);
    fprintf (out, "total_lock_wait_us %.1f\n", (double) totalLockWaitNs.load() / 1000.0);

    // "site KIND COUNT" and the caller's frame, as backtrace_symbols_fd writes one.
    for (const auto& site : sites)
    {
        if (site.address.load() == nullptr)
            continue;

        void* address = site.address.load();
        Dl_info info;
        const bool known = dladdr (address, &info) != 0 && info.dli_fname != nullptr;
        fprintf (out, "site %s %lld\n%s(+0x%lx) [%p]\n", kindNames[site.kind.load()], site.count.load(),
                 known ? info.dli_fname : "?",
                 known ? (unsigned long) ((char*) address - (char*) info.dli_fbase) : 0ul, address);
    }

    const int shown = numRecorded.load() < maxRecorded ? numRecorded.load() : maxRecorded;

    for (int i = 0; i < shown; ++i)
    {
        const auto& r = recorded[i];
        fprintf (out, "event %d: %s in %s\n", i + 1, kindNames[r.kind], r.call);
        fflush (out);
        backtrace_symbols_fd (r.frames, r.numFrames, fileno (out));
    }

    fflush (out);

    if (out != stderr)
        fclose (out);
}

struct Setup
{
    Setup()
    {
        const OwnWork own;
        moduleFilter = getenv ("ZQ_RTCHECK_MODULE");
        // The first backtrace loads the unwinder, which allocates and locks.
        void* frames[4];
        backtrace (frames, 4);
        Dl_info info;
        dladdr ((void*) &writeReport, &info);
        installSystemCallHandler();
    }

    ~Setup() { writeReport(); }
};

Setup setup __attribute__ ((init_priority (101)));
} // namespace

// Every definition below replaces the system's for the whole process.
#pragma GCC visibility push(default)
extern "C"
{
__attribute__ ((visibility ("default"))) void zq_rtcheck_enter()
{
    if (marked++ == 0)
    {
        callbacks.fetch_add (1);
        startDispatch();
    }

    updateSelector();
}

__attribute__ ((visibility ("default"))) void zq_rtcheck_leave()
{
    --marked;
    updateSelector();
}

// A figure of the report, for a host that prints its own ("lock_waits",
// "longest_lock_wait_ns", ...); -1 for an unknown name.
__attribute__ ((visibility ("default"))) long long zq_rtcheck_value (const char* name)
{
    for (int k = 0; k < numKinds; ++k)
        if (strcmp (name, kindNames[k]) == 0)
            return counts[k].load();

    if (strcmp (name, "callbacks") == 0)
        return callbacks.load();

    if (strcmp (name, "locks_taken") == 0)
        return locksTaken.load();

    if (strcmp (name, "longest_lock_wait_ns") == 0)
        return longestLockWaitNs.load();

    return -1;
}

__attribute__ ((visibility ("default"))) void zq_rtcheck_reset()
{
    for (auto& c : counts)
        c.store (0);

    callbacks.store (0);
    longestLockWaitNs.store (0);
    totalLockWaitNs.store (0);
    locksTaken.store (0);
}

//==============================================================================
// The heap.
void* malloc (size_t size)
{
    return counted (allocation, "malloc", [&] { return __libc_malloc (size); });
}

void* calloc (size_t n, size_t size)
{
    return counted (allocation, "calloc", [&] { return __libc_calloc (n, size); });
}

void* realloc (void* p, size_t size)
{
    return counted (allocation, "realloc", [&] { return __libc_realloc (p, size); });
}

void free (void* p)
{
    if (p == nullptr)
        return;

    counted (release, "free", [&] { __libc_free (p); });
}

void* memalign (size_t alignment, size_t size)
{
    return counted (allocation, "memalign", [&] { return __libc_memalign (alignment, size); });
}

void* aligned_alloc (size_t alignment, size_t size)
{
    return counted (allocation, "aligned_alloc", [&] { return __libc_memalign (alignment, size); });
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    *result = counted (allocation, "posix_memalign", [&] { return __libc_memalign (alignment, size); });
    return *result != nullptr || size == 0 ? 0 : ENOMEM;
}

//==============================================================================
// Locks: counted only when they would block.
int pthread_mutex_lock (pthread_mutex_t* m)
{
    ZQ_REAL (lock, pthread_mutex_lock);
    ZQ_REAL (tryLock, pthread_mutex_trylock);
    return lockCounted ("pthread_mutex_lock", tryLock, lock, m);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* l)
{
    ZQ_REAL (lock, pthread_rwlock_rdlock);
    ZQ_REAL (tryLock, pthread_rwlock_tryrdlock);
    return lockCounted ("pthread_rwlock_rdlock", tryLock, lock, l);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* l)
{
    ZQ_REAL (lock, pthread_rwlock_wrlock);
    ZQ_REAL (tryLock, pthread_rwlock_trywrlock);
    return lockCounted ("pthread_rwlock_wrlock", tryLock, lock, l);
}

int pthread_spin_lock (pthread_spinlock_t* l)
{
    ZQ_REAL (lock, pthread_spin_lock);
    ZQ_REAL (tryLock, pthread_spin_trylock);
    return lockCounted ("pthread_spin_lock", tryLock, lock, l);
}

//==============================================================================
// Waits, and the wake-ups that may enter the kernel.
int pthread_cond_wait (pthread_cond_t* c, pthread_mutex_t* m)
{
    ZQ_REAL (real, pthread_cond_wait);
    return counted (wait, "pthread_cond_wait", [&] { return real (c, m); });
}

int pthread_cond_timedwait (pthread_cond_t* c, pthread_mutex_t* m, const timespec* t)
{
    ZQ_REAL (real, pthread_cond_timedwait);
    return counted (wait, "pthread_cond_timedwait", [&] { return real (c, m, t); });
}

int pthread_cond_signal (pthread_cond_t* c)
{
    ZQ_REAL (real, pthread_cond_signal);
    if (watchingLibcEntry()) note (systemCall, "pthread_cond_signal");
    return real (c);
}

int pthread_cond_broadcast (pthread_cond_t* c)
{
    ZQ_REAL (real, pthread_cond_broadcast);
    if (watchingLibcEntry()) note (systemCall, "pthread_cond_broadcast");
    return real (c);
}

int pthread_join (pthread_t t, void** r)
{
    ZQ_REAL (real, pthread_join);
    return counted (wait, "pthread_join", [&] { return real (t, r); });
}

int sem_wait (sem_t* s)
{
    ZQ_REAL (real, sem_wait);
    return counted (wait, "sem_wait", [&] { return real (s); });
}

int sem_timedwait (sem_t* s, const timespec* t)
{
    ZQ_REAL (real, sem_timedwait);
    return counted (wait, "sem_timedwait", [&] { return real (s, t); });
}

int sem_post (sem_t* s)
{
    ZQ_REAL (real, sem_post);
    if (watchingLibcEntry()) note (systemCall, "sem_post");
    return real (s);
}

//==============================================================================
// Sleeps and yields.
int nanosleep (const timespec* a, timespec* b)
{
    ZQ_REAL (real, nanosleep);
    return counted (sleepOrYield, "nanosleep", [&] { return real (a, b); });
}

int clock_nanosleep (clockid_t c, int f, const timespec* a, timespec* b)
{
    ZQ_REAL (real, clock_nanosleep);
    return counted (sleepOrYield, "clock_nanosleep", [&] { return real (c, f, a, b); });
}

int usleep (useconds_t u)
{
    ZQ_REAL (real, usleep);
    return counted (sleepOrYield, "usleep", [&] { return real (u); });
}

unsigned int sleep (unsigned int s)
{
    ZQ_REAL (real, sleep);
    return counted (sleepOrYield, "sleep", [&] { return real (s); });
}

int sched_yield()
{
    ZQ_REAL (real, sched_yield);
    return counted (sleepOrYield, "sched_yield", [&] { return real(); });
}

//==============================================================================
// System calls.
#define ZQ_PASS_SYSCALL(ret, name, params, args) \
    ret name params \
    { \
        ZQ_REAL (real, name); \
        if (watchingLibcEntry()) note (systemCall, #name); \
        return real args; \
    }

ZQ_PASS_SYSCALL (ssize_t, write, (int fd, const void* b, size_t n), (fd, b, n))
ZQ_PASS_SYSCALL (ssize_t, read, (int fd, void* b, size_t n), (fd, b, n))
ZQ_PASS_SYSCALL (ssize_t, writev, (int fd, const iovec* v, int n), (fd, v, n))
ZQ_PASS_SYSCALL (ssize_t, readv, (int fd, const iovec* v, int n), (fd, v, n))
ZQ_PASS_SYSCALL (ssize_t, pread, (int fd, void* b, size_t n, off_t o), (fd, b, n, o))
ZQ_PASS_SYSCALL (ssize_t, pwrite, (int fd, const void* b, size_t n, off_t o), (fd, b, n, o))
ZQ_PASS_SYSCALL (int, poll, (pollfd* f, nfds_t n, int t), (f, n, t))
ZQ_PASS_SYSCALL (int, ppoll, (pollfd* f, nfds_t n, const timespec* t, const sigset_t* s), (f, n, t, s))
ZQ_PASS_SYSCALL (int, select, (int n, fd_set* r, fd_set* w, fd_set* e, timeval* t), (n, r, w, e, t))
ZQ_PASS_SYSCALL (ssize_t, send, (int fd, const void* b, size_t n, int f), (fd, b, n, f))
ZQ_PASS_SYSCALL (ssize_t, sendto, (int fd, const void* b, size_t n, int f, const sockaddr* a, socklen_t l), (fd, b, n, f, a, l))
ZQ_PASS_SYSCALL (ssize_t, sendmsg, (int fd, const msghdr* m, int f), (fd, m, f))
ZQ_PASS_SYSCALL (ssize_t, recv, (int fd, void* b, size_t n, int f), (fd, b, n, f))
ZQ_PASS_SYSCALL (ssize_t, recvmsg, (int fd, msghdr* m, int f), (fd, m, f))
ZQ_PASS_SYSCALL (int, close, (int fd), (fd))
ZQ_PASS_SYSCALL (int, fsync, (int fd), (fd))

int open (const char* path, int flags, ...)
{
    ZQ_REAL (real, open);
    va_list args;
    va_start (args, flags);
    const auto mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t) va_arg (args, int) : (mode_t) 0;
    va_end (args);
    if (watchingLibcEntry()) note (systemCall, "open");
    return real (path, flags, mode);
}

int openat (int dir, const char* path, int flags, ...)
{
    ZQ_REAL (real, openat);
    va_list args;
    va_start (args, flags);
    const auto mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t) va_arg (args, int) : (mode_t) 0;
    va_end (args);
    if (watchingLibcEntry()) note (systemCall, "openat");
    return real (dir, path, flags, mode);
}

int ioctl (int fd, unsigned long request, ...)
{
    ZQ_REAL (real, ioctl);
    va_list args;
    va_start (args, request);
    void* argument = va_arg (args, void*);
    va_end (args);
    if (watchingLibcEntry()) note (systemCall, "ioctl");
    return real (fd, request, argument);
}

long syscall (long number, ...)
{
    ZQ_REAL (real, syscall);
    va_list args;
    va_start (args, number);
    long a[6];
    for (auto& x : a)
        x = va_arg (args, long);
    va_end (args);
    if (watchingLibcEntry()) note (systemCall, "syscall");
    return real (number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
}
#pragma GCC visibility pop
