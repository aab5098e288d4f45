#pragma once

// The epoch that is not there: it stands in wherever no epoch is meant, answers every
// question with an empty value and ignores every change. It archives only what every
// archivable object writes, and is never rebuilt from an archive.

#include "model/AbEpoch.h"

class NullEpoch : public AbEpoch {
public:
    AbEpoch* Copy() const override { return nullptr; }
    bool Writeable() const override { return true; }
    void SetWriteable(bool writeable) override { }
    AbEpoch* Parent() const override { return nullptr; }
    AbEpoch* ChildAt(long index) const override { return nullptr; }
    void SetParent(AbEpoch* parent) override { }
    long AdoptChildren(AbEpoch* from, long first, long last, AbEpoch* before) override { return -1; }
    long CountChildren() const override { return 0; }
    long AddChild(AbEpoch* child) override { return -1; }
    long AddChild(AbEpoch* child, long index) override { return -1; }
    long IndexOfChild(AbEpoch* child) const override { return -1; }
    void RemoveChild(AbEpoch* child) override { }
    void RemoveChildren(long first, long last) override { }
    void Prune() override { }
    BString Name() const override { return ""; }
    void SetName(BString name) override { }
    bool NameFromParent() const override { return true; }
    void SetNameFromParent(bool fromParent) override { }
    long Circumstance() const override { return 8; }
    void SetCircumstance(long circumstance) override { }
    double Time() const override;
    void SetTime(double time) override { }
    double TimeUval() const override { return 1.0; }
    void SetTimeUval(double uval) override { }
    double Cutoff() const override { return 1e-11; }
    void SetCutoff(double cutoff) override { }
    long Order() const override { return 2; }
    void SetOrder(long order) override { }
    bool COMOnGo() const override { return true; }
    void SetCOMOnGo(bool on) override { }
    MassSystem* RootSystem() const override { return nullptr; }
    MassSystem* SystemFromID(long long id) const override { return nullptr; }
    long long MaxSystemID() const override { return -1; }
    // The state it is given is destroyed: a null epoch keeps nothing.
    void SetCalculatorState(BMessage* state) override;
    BMessage* CalculatorState() const override { return nullptr; }
};
