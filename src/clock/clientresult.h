#pragma once
// What a command of the web remote achieved at a clock: the change is stored,
// the clock refused it (a dialog is open, the game is locked, nothing to do),
// or storing it failed (the database is busy or failing; nothing changed).
enum class ClientResult {
    Stored,
    Refused,
    Failed,
};
