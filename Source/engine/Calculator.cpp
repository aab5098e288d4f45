/*
 * Starts, parks and ends the calculation thread for its owner, and keeps the data that thread
 * works from. Control passes through three counting benaphores: one lets the thread run, one tells
 * that it has parked, and one counts idle displays. Changes to the display list happen inside a
 * pause, so the thread never walks the list while it changes. The cached bodies and report buffers
 * are rebuilt from the portal's focus epoch by the thread itself.
 */
#include "engine/Calculator.h"

#include "model/AbEpoch.h"
#include "model/Body.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "platform/app/Looper.h"

#include <algorithm>
#include <new>

Calculator::Calculator(EpochPortal* portal_, std::vector<CalculatorDisplay*>* displays_, BLooper* owner_)
    : portal(portal_)
    , owner(owner_, owner_)
    , displays(displays_)
{
    iterateOk = create_ben(0, "Iterate Ok");
    untilWaiting = create_ben(0, "Until Calculator Waiting");
    writeOk = create_ben(0, "Write Ok");
    if (iterateOk && untilWaiting && writeOk)
        thread = spawn_thread(&calc_entry, "Master Calculation Thread", B_LOW_PRIORITY, this);
    // The thread id starts at -1, so a benaphore that failed and a thread that failed both end in
    // this cleanup.
    if (thread < 0) {
        for (Benaphore* ben : { iterateOk, untilWaiting, writeOk }) {
            if (ben)
                delete_ben(ben);
        }
        throw std::bad_alloc();
    }
    resume_thread(thread);
    // The pause count starts at 1, so the new thread parks at once and this wait takes its signal,
    // just as a first Pause would.
    acquire_ben(untilWaiting);
}

Calculator::~Calculator()
{
    // The flag must be set before the wake-up, since the thread tests it as soon as it leaves its
    // wait. The benaphores go only after the join.
    quitFlag.store(true);
    release_ben(iterateOk);
    status_t result;
    wait_for_thread(thread, &result);
    delete_ben(iterateOk);
    delete_ben(untilWaiting);
    delete_ben(writeOk);
}

status_t Calculator::Archive(BMessage* into, bool deep) const
{
    into->what = 'ARCV';
    return B_OK;
}

int32 Calculator::calc_entry(void* calculator)
{
    static_cast<Calculator*>(calculator)->CalcThread();
    return 0;
}

void Calculator::Pause()
{
    if (pauseCount.fetch_add(1) != 0)
        return;
    // A thread that stopped itself has already signalled, so this returns at once, and the
    // matching UnPause restarts it. With three displays, the next step takes three counts and
    // gives them back: it waits for their drawing and leaves the total unchanged.
    acquire_ben(untilWaiting);
    long idle = long(displays->size());
    if (idle > 0) {
        acquire_ben(writeOk, idle);
        release_ben(writeOk, idle);
    }
}

void Calculator::UnPause()
{
    if (pauseCount.fetch_sub(1) == 1)
        release_ben(iterateOk);
}

void Calculator::AttachDisplay(CalculatorDisplay* display)
{
    Pause();
    // Appending before Pause would make it wait for a count the new display has not yet given.
    displays->push_back(display);
    release_ben(writeOk);
    UnPause();
}

bool Calculator::DetachDisplay(CalculatorDisplay* display)
{
    auto found = std::find(displays->begin(), displays->end(), display);
    if (found == displays->end())
        return false;
    Pause();
    acquire_ben(writeOk);
    displays->erase(found);
    UnPause();
    return true;
}

void Calculator::Recache()
{
    bodies = portal->BodiesInMassOrder();
    // Mass order puts the massive bodies first; counting the leading run keeps that true
    // even for a mass that is not a number.
    auto firstTest = std::find_if(bodies.begin(), bodies.end(), [](const Body* body) { return !(body->M() > 0); });
    massiveCount = int32(firstTest - bodies.begin());
    rvStride = 3 * int32(bodies.size());
    double epochCutoff = GetEpoch()->Cutoff();
    // A document may hold a cutoff that no control can set.
    cutoff = epochCutoff > 0 && epochCutoff < 0.001 ? epochCutoff : DEFAULT_CUTOFF;
    if (tRep.size() < size_t(ReportsPerDraw()))
        tRep.resize(ReportsPerDraw());
    // Widened before multiplying: 1000 bodies at 1 << 20 reports need 3,145,728,000 doubles,
    // beyond an int32. Buffers only grow, and growth can invalidate pointers from RRep and VRep.
    size_t rvWanted = size_t(rvStride) * ReportsPerDraw();
    if (rRep.size() < rvWanted) {
        rRep.resize(rvWanted);
        vRep.resize(rvWanted);
    }
}

void Calculator::AddCollision(int64 p, int64 q)
{
    collisionMessage.AddInt64("p", p);
    collisionMessage.AddInt64("q", q);
}

void Calculator::PostCollision()
{
    PostStop(&collisionMessage);
    collisionMessage.MakeEmpty();
}

void Calculator::PostStop(BMessage* message)
{
    internalPause.store(true, std::memory_order_relaxed);
    owner.SendMessage(message);
}

AbEpoch* Calculator::GetEpoch() const
{
    return portal->FocusEpoch();
}

Body* Calculator::BodyAt(long index) const
{
    return bodies[index];
}

void Calculator::SetSegmentLength(long length)
{
    segmentLength.store(int32(length), std::memory_order_relaxed);
    portal->TellObservers(ANIMATION_CHANGED);
}

void Calculator::SetUpdatesPerSecond(long ups)
{
    // No control asks for fewer than one update a second, and a document that does
    // would have the pacing window divide by zero.
    if (ups < 1)
        return;
    updatesPerSecond.store(float(ups), std::memory_order_relaxed);
    // Slow rates get a window of about five updates: 2 a second gives 2,500,000 µs, while 5 or
    // more gives one second.
    pacingWindow.store(ups < 5 ? 5000000 / ups : 1000000, std::memory_order_relaxed);
    portal->TellObservers(ANIMATION_CHANGED);
}
