#pragma once

// Whatever shows the model and must hear when it changes: the simulation window, the
// displays and the auxiliary windows.

class Observer {
public:
    virtual ~Observer() = default;

    // Called on the thread that made the change, under the subject's observer-list lock
    // and often under the epoch lock: it returns at once, takes no other lock and never
    // waits. Observers OR the flags into a pending word and, when it was 0, post themselves
    // 'rdsp' to redisplay on their own thread.
    virtual void Changed(long flags) = 0;
    // Turns an edit still open in a control into its own command before another command
    // runs; true when it committed something.
    virtual bool CommitChanges() = 0;
};
