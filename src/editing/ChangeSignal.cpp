// TChangeSignal: the listeners and their subscriptions.
#include "ChangeSignal.h"

#include <algorithm>
#include <utility>

namespace kestrel {

struct TChangeSignal::TSlot {
    TListener Listener;
    bool Live = true;
};

struct TChangeSignal::TSlots {
    std::vector<std::shared_ptr<TSlot>> List;
    // Emits in progress: a cancelled slot stays in the list, dead, until the
    // outermost one is done, so the loops over it stay valid.
    int Emitting = 0;

    void DropDead() {
        std::erase_if(List, [](const std::shared_ptr<TSlot>& slot) { return !slot->Live; });
    }
};

TChangeSignal::TChangeSignal() : FSlots(std::make_shared<TSlots>()) {}

TChangeSignal::TSubscription TChangeSignal::Subscribe(TListener listener) {
    auto slot = std::make_shared<TSlot>();
    slot->Listener = std::move(listener);
    FSlots->List.push_back(slot);
    return TSubscription(FSlots, std::move(slot));
}

void TChangeSignal::Emit(TChanges what) {
    if (what == 0)
        return;
    // A listener may take the signal down with its owner.
    const std::shared_ptr<TSlots> slots = FSlots;
    ++slots->Emitting;
    // By index: a listener may subscribe another one.
    for (size_t i = 0; i < slots->List.size(); ++i) {
        const std::shared_ptr<TSlot> slot = slots->List[i];
        if (slot->Live)
            slot->Listener(what);
    }
    if (--slots->Emitting == 0)
        slots->DropDead();
}

TChangeSignal::TSubscription::TSubscription(std::weak_ptr<TSlots> slots,
                                            std::shared_ptr<TSlot> slot)
    : FSlots(std::move(slots)), FSlot(std::move(slot)) {}

TChangeSignal::TSubscription&
TChangeSignal::TSubscription::operator=(TSubscription&& other) noexcept {
    if (this != &other) {
        Cancel();
        FSlots = std::move(other.FSlots);
        FSlot = std::move(other.FSlot);
    }
    return *this;
}

TChangeSignal::TSubscription::~TSubscription() {
    Cancel();
}

void TChangeSignal::TSubscription::Cancel() {
    if (!FSlot)
        return;
    FSlot->Live = false;
    if (const std::shared_ptr<TSlots> slots = FSlots.lock(); slots && slots->Emitting == 0)
        slots->DropDead();
    FSlot.reset();
    FSlots.reset();
}

} // namespace kestrel
