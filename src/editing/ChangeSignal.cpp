// TChangeSignal: the listeners and their subscriptions.
#include "ChangeSignal.h"

#include <algorithm>
#include <utility>

namespace kestrel {

void TChangeSignal::TSlots::DropDead() {
    std::erase_if(List, [](const std::shared_ptr<TSlot>& slot) { return !slot->Live; });
    HasDead = false;
}

TChangeSignal::TChangeSignal() : FSlots(std::make_shared<TSlots>()) {}

TChangeSignal::TSubscription TChangeSignal::Subscribe(TListener listener) {
    auto slot = std::make_shared<TSlot>();
    slot->Listener = std::move(listener);
    FSlots->List.push_back(slot);
    return TSubscription(FSlots, std::move(slot));
}

void TChangeSignal::Notify(TChanges what) {
    // A listener may take the signal down with its owner.
    const std::shared_ptr<TSlots> slots = FSlots;
    ++slots->Emitting;
    // By index, as a listener may subscribe another one; no slot leaves the
    // list before the outermost emit ends.
    for (size_t i = 0; i < slots->List.size(); ++i) {
        TSlot& slot = *slots->List[i];
        if (slot.Live)
            slot.Listener(what);
    }
    if (--slots->Emitting == 0 && slots->HasDead)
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
    if (const std::shared_ptr<TSlots> slots = FSlots.lock()) {
        slots->HasDead = true;
        if (slots->Emitting == 0)
            slots->DropDead();
    }
    FSlot.reset();
    FSlots.reset();
}

} // namespace kestrel
