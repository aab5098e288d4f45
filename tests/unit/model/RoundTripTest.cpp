/*
 * Builds random models from numbered seeds and checks that a model rebuilt from its archive
 * archives to the same bytes again. For each seed a RandomModel makes one tree, which
 * ExpectRoundTrip takes through the whole cycle. All draws come from the model's single generator,
 * so adding or moving one changes what the seeds build. The comparison can't notice a property
 * that Archive leaves out, since it would be absent from both archives.
 */
#include "ModelFixtures.h"

#include "model/Epoch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Random trees of bodies and composites, with IDs unique across the tree, and random
// epochs holding them.
class RandomModel {
public:
    explicit RandomModel(unsigned seed)
        : random(seed)
    {
    }

    // The depth limit ends the recursion: at depth 3 only bodies are made, so a tree begun at
    // depth 0 has at most 1 + 4 + 16 + 64 = 85 systems. The caller owns the returned root.
    MassSystem* System(int depth)
    {
        DisplayedSystem* system;
        if (depth < 3 && Chance(0.3)) {
            auto* composite = NewComposite(NextID());
            int members = Int(0, 4);
            for (int i = 0; i < members; i++)
                composite->AddChild(System(depth + 1));
            system = composite;
        } else {
            Body* body = NewBody(NextID(), Real(0, 1e20), Vector(), Vector());
            body->SetRadius(Real(0, 1e7));
            system = body;
        }
        system->SetName(Name());
        system->SetTrailColor(Color());
        system->SetDiscColor(Color());
        system->SetTrailOn(Chance(0.5));
        system->SetDiscOn(Chance(0.5));
        // Drawn without regard to the tree, so the ID may belong to no system in it; -2 is the
        // origin's.
        system->SetRelativeTo(Int(-3, 10));
        system->SetPositionUval(Real(1e-3, 1e12));
        system->SetSpeedUval(Real(1e-3, 1e6));
        system->SetMassUval(Real(1, 1e21));
        system->SetRadiusUval(Real(1e-2, 1e8));
        return system;
    }

    // Epochs nest to depth 3 with up to three children each, at most 1 + 3 + 9 + 27 = 40. Their
    // systems start at depth 1, so each of those has at most 1 + 4 + 16 = 21 in its tree.
    Epoch* NewEpoch(int depth)
    {
        auto* epoch = new Epoch;
        if (Chance(0.5))
            epoch->SetName(Name());
        epoch->SetTime(Real(-1e9, 1e9));
        epoch->SetTimeUval(Real(1, 1e8));
        epoch->SetCutoff(Real(1e-14, 1e-4));
        epoch->SetOrder(Int(2, 4));
        epoch->SetCOMOnGo(Chance(0.5));
        epoch->SetWriteable(Chance(0.5));
        epoch->SetCircumstance(Chance(0.5) ? 1 : 8);
        int systems = Int(0, 5);
        for (int i = 0; i < systems; i++)
            epoch->RootSystem()->AddChild(System(1));
        if (Chance(0.5)) {
            auto* state = new BMessage('ARCV');
            // The count is drawn once, as the loop starts. Drawing 0 leaves a state that is
            // present but empty, a different case from having none.
            for (int i = Int(0, 6); i > 0; i--)
                state->AddDouble("DelR", Real(-1, 1));
            epoch->SetCalculatorState(state);
        }
        if (depth < 3)
            for (int i = Int(0, 3); i > 0; i--)
                epoch->AddChild(NewEpoch(depth + 1));
        return epoch;
    }

private:
    // Unique, and not in the order the systems are made, so that composites sort them.
    long long NextID() { return count++ * 7919 % 10007; }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
    // Items in braces are evaluated from left to right, so the three draws keep a fixed order.
    ThreeVector Vector() { return { Real(-1e12, 1e12), Real(-1e12, 1e12), Real(-1e12, 1e12) }; }
    rgb_color Color() { return { (uint8)Int(0, 255), (uint8)Int(0, 255), (uint8)Int(0, 255), (uint8)Int(0, 255) }; }
    BString Name()
    {
        // Covers quotes, a character outside ASCII and an empty part; drawing no parts gives an
        // empty name.
        static const char* const parts[] = { "Vega", " & ", "Ceres", "Ω", "", "Arrakis", "\"q\"" };
        std::string name;
        for (int i = Int(0, 3); i > 0; i--)
            name += parts[Int(0, 6)];
        return BString(name);
    }

    std::mt19937 random;
    // 7919 and 10007 are primes, so IDs repeat only after 10007 of them, and the largest epoch
    // tree takes 40 * 5 * 21 = 4200. The first four are 0, 7919, 5831 and 3743.
    long long count = 0;
};

std::string Flattened(const BMessage& message)
{
    std::string bytes((size_t)message.FlattenedSize(), '\0');
    // An ASSERT can't stand in a function that returns a value, hence EXPECT.
    EXPECT_EQ(message.Flatten(bytes.data(), (ssize_t)bytes.size()), B_OK);
    return bytes;
}

// Archive, flatten, unflatten, rebuild, archive again: the bytes must not change.
template <typename Base>
void ExpectRoundTrip(const BArchivable& object, unsigned seed)
{
    BMessage archive;
    // Passing true asks for a deep archive, which takes in the children. A failed ASSERT leaves
    // only this helper, so the caller's loop goes on to the next seed.
    ASSERT_EQ(object.Archive(&archive, true), B_OK) << seed;
    std::string bytes = Flattened(archive);
    BMessage read;
    ASSERT_EQ(read.Unflatten(bytes.data(), (ssize_t)bytes.size()), B_OK) << seed;
    // The archive decides which class is made, so the caller names just a base: a random system
    // may be a body or a composite.
    std::unique_ptr<Base> rebuilt(dynamic_cast<Base*>(instantiate_object(&read)));
    ASSERT_NE(rebuilt, nullptr) << seed;
    BMessage again;
    ASSERT_EQ(rebuilt->Archive(&again, true), B_OK) << seed;
    EXPECT_EQ(Flattened(again), bytes) << "seed " << seed;
}

} // namespace

TEST(RoundTrip, RandomSystemTreesComeBackByteForByte)
{
    for (unsigned seed = 1; seed <= 200; seed++) {
        RandomModel model(seed);
        std::unique_ptr<MassSystem> system(model.System(0));
        ExpectRoundTrip<MassSystem>(*system, seed);
    }
}

TEST(RoundTrip, RandomEpochTreesComeBackByteForByte)
{
    for (unsigned seed = 1; seed <= 60; seed++) {
        RandomModel model(seed);
        std::unique_ptr<Epoch> epoch(model.NewEpoch(0));
        ExpectRoundTrip<AbEpoch>(*epoch, seed);
    }
}
