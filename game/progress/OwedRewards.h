#pragma once
// OwedRewards: rewards that a popup pays, saved the moment they arise. A merge that levels the
// player up or reaches a new animal decides its reward at once and records it here in the same
// transaction as the merge; the popup then pays (claim) or waives (close) it and settles it in
// one transaction of its own. Whatever stops the game in between, the popup comes back at the
// next start until it is settled, so a reward is neither lost nor paid twice.
//
// Each kind ("LevelUp", "NewAnimal", or any other name a popup chooses) is a run of owed steps:
// the player levels, the animal levels, ... whose rewards are still due, oldest first. It is kept
// under two integer keys, "Owed" + kind (the first step owed) and "Owed" + kind + "Last" (the
// last one); nothing is owed while the first is 0 or past the last. A store without these keys
// owes nothing. A kind with a single reward at a time owes step 1 and keeps its amount in a key
// of its own, written in the same transaction.
//
// Call Owe and Settle inside the transaction of the action they belong to. Main thread only.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class OwedRewards {
public:
    OwedRewards() = delete;

    // Adds a step to the kind's run: the run then ends at the larger of its last step and this
    // one, and starts here when nothing was owed. Steps are positive.
    static void Owe(std::string_view kind, int step);
    // Whether any step of the kind is owed.
    static bool Any(std::string_view kind);
    // The oldest step owed, or 0 when none is.
    static int Next(std::string_view kind);
    // The oldest step is paid or waived: the run moves on to the next one.
    static void Settle(std::string_view kind);

    // A routine that shows the popup while the kind is owed, each time waiting until the player
    // has hidden it, so every owed step gets its showing. The popup fills itself in from Next
    // when it is shown, and settles the step when claimed or closed.
    static engine::Routine ShowUntilSettled(engine::Ref<engine::GameObject> popup,
                                            std::string kind);
};

}  // namespace game
