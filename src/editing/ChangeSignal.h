// TChangeSignal: how the engine tells the views around it that something
// they show changed. The engine knows no widgets, so each view subscribes
// to what it shows and repaints itself; a subscription ends when its token
// goes, and the token may outlive the signal.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kestrel {

// What changed, as flags.
enum TChangeFlag : uint8_t {
    chMapView = 1,   // the map view's picture
    chPicker = 2,    // the brush picker and the brush label
    chStatus = 4,    // the status texts
    chPropRows = 8,  // the property rows
    chCommands = 16, // the commands' enabled and checked states
    chHistory = 32,  // the history recorded an edit, or undo or redo brought one back
    chProblems = 64, // the live checker has a newer result
    chPalette = 128, // the map's custom palette (undo or redo brought another back)
};
using TChanges = uint8_t;

class TChangeSignal {
    struct TSlot;
    struct TSlots;

public:
    using TListener = std::function<void(TChanges)>;

    // Ends its subscription when destroyed or cancelled.
    class TSubscription {
    public:
        TSubscription() = default;
        TSubscription(TSubscription&& other) noexcept = default;
        TSubscription& operator=(TSubscription&& other) noexcept;
        TSubscription(const TSubscription&) = delete;
        TSubscription& operator=(const TSubscription&) = delete;
        ~TSubscription();
        void Cancel();

    private:
        friend class TChangeSignal;
        TSubscription(std::weak_ptr<TSlots> slots, std::shared_ptr<TSlot> slot);
        std::weak_ptr<TSlots> FSlots;
        std::shared_ptr<TSlot> FSlot;
    };

    TChangeSignal();
    TChangeSignal(const TChangeSignal&) = delete;
    TChangeSignal& operator=(const TChangeSignal&) = delete;

    [[nodiscard]] TSubscription Subscribe(TListener listener);
    // Calls every listener in the order they subscribed; nothing for no
    // flags. A listener may cancel any subscription, its own included.
    // Every mouse move emits: with nobody listening it costs a test.
    void Emit(TChanges what) {
        if (what != 0 && !FSlots->List.empty())
            Notify(what);
    }

private:
    struct TSlot {
        TListener Listener;
        bool Live = true;
    };
    struct TSlots {
        std::vector<std::shared_ptr<TSlot>> List;
        // Emits in progress: a cancelled slot stays in the list, dead,
        // until the outermost one is done, so the loops over it stay valid.
        int Emitting = 0;
        bool HasDead = false;
        void DropDead();
    };

    void Notify(TChanges what);

    std::shared_ptr<TSlots> FSlots;
};

} // namespace kestrel
