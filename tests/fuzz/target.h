#pragma once

#include "tests/fuzz/mutator.h"
#include "tests/support/test.h"

// The values, files or records that the driver is given together.
using Input = std::vector<Bytes>;

// One kind of outside input, and the ways in which the installed modules come to read it.
class Target : Pinned {
public:
    virtual ~Target() = default;

    // Sound inputs to start from. May teach the mutator the format's words.
    virtual std::vector<Input> Samples(Mutator& mutator) = 0;
    virtual void Mutate(Input& input, Mutator& mutator) { mutator.Change(mutator.Pick(input)); }
    // The driver may refuse the input or make anything of it, as long as it returns.
    virtual void Feed(const Input& input) = 0;
};

using TargetPtr = std::unique_ptr<Target>;

TargetPtr MakeDevmodeTarget();
TargetPtr MakePayloadTarget();
TargetPtr MakeTicketTarget();
TargetPtr MakeFeatureStoreTarget();
TargetPtr MakeFormsTarget();
TargetPtr MakeShortcutsTarget();
TargetPtr MakeSnapshotTarget();
TargetPtr MakeDialogRequestTarget();
TargetPtr MakePreviewRequestTarget();
TargetPtr MakeDeviceIdTarget();
TargetPtr MakePageBitmapTarget();

// Spreads slow work over the inputs, in such a way that a saved input gets the same work again.
DWORD HashOf(const Input& input);

// A copy whose last byte is followed by a page that cannot be touched.
class GuardedCopy : Pinned {
public:
    explicit GuardedCopy(ByteView bytes);
    ~GuardedCopy() { VirtualFree(pages_, 0, MEM_RELEASE); }

    template <typename Record>
    Record* As() const {
        return reinterpret_cast<Record*>(data_);
    }

private:
    BYTE* pages_;
    BYTE* data_;
};

// The stand-in throws when the driver refuses something, which is a sound answer to bad input.
void MayRefuse(const std::function<void()>& work);
