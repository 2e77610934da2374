#pragma once

// How a save or a deletion of the master-data windows ended.
enum class EditOutcome {
    Saved,    // written and committed
    Invalid,  // refused by the window's rules, with their message; nothing written
    Refused,  // refused by the database, with the suite's message; still pending
    Declined, // the user did not confirm
};
