#pragma once

// Makes one call fail, of all the calls to a set of functions:
//
//     ForEachFault([&](Fault& fault) {
//         fault.Add(STANDIN_FAULTY(fault, OpenPrinterW, FALSE));
//         ...
//     });

#include <atomic>
#include <string>

#include "standin/loader/override.h"

#define STANDIN_FAULTY(fault, Function, failure) STANDIN_OVERRIDE(Function, (fault).Failing(#Function, failure))
#define STANDIN_FAULTY_IN(library, fault, Function, failure) \
    STANDIN_OVERRIDE_IN(library, Function, (fault).Failing(#Function, failure))

namespace standin {

class Fault : Pinned {
public:
    explicit Fault(int call) : callsLeft_(call) {}

    // Add these after the stand-ins that they are to cover.
    void Add(Overrides overrides) { overrides_.insert(overrides_.end(), overrides.begin(), overrides.end()); }
    // The registry's calls, and those of the spooler's client library that read and write a printer.
    void AddRegistryAndPrinterCalls();
    void Stop() { overrides_.clear(); }

    // The function that failed; empty while the call has not come.
    std::string Struck() const { return struck_.load(); }

    template <typename Result>
    auto Failing(const char* name, Result failure) {
        return [=, this](auto next, auto... arguments) -> decltype(next(arguments...)) {
            if (callsLeft_-- != 0)
                return next(arguments...);
            struck_ = name;
            return FailWith(ERROR_NO_SYSTEM_RESOURCES, failure);
        };
    }

private:
    std::atomic<int> callsLeft_;
    std::atomic<const char*> struck_ = "";
    Overrides overrides_;
};

// Runs `work` with its first call failing, then its second, and at last with none. Answers the failures.
int ForEachFault(const std::function<void(Fault&)>& work);

}  // namespace standin
