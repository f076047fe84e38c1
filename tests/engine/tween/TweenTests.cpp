// Tweens: the kill and complete contract, targets that go away, delays and time scale, loops,
// sequences, eases, shakes and kill by target.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// One simulation step in seconds. It is the step for tests that advance the world by hand and the
// time tolerance for callbacks, which can be noticed no sooner than the next frame.
constexpr float Frame = 1.0f / 60;

struct TweenTest : ::testing::Test {
    World world;
    // Must stay declared after world: members are initialised in declaration order, and this
    // initialiser already creates an object in that world.
    Transform* box = world.CreateGameObject("box")->transform();
};

}  // namespace

TEST_F(TweenTest, MoveFollowsTheDefaultOutQuadAndEndsExactlyOnTarget) {
    Tween move = Tweens::Move(box, {10, 0, 0}, 1.0f);
    world.RunFor(0.5f);
    // OutQuad at half time is 0.75, so x should be near 7.5. The curve moves at about 10 units per
    // second there, so 0.05 allows roughly 0.005 s of timing error, less than a third of a frame.
    EXPECT_NEAR(box->position().x, 10 * Evaluate(Ease::OutQuad, 0.5f), 0.05f);
    EXPECT_TRUE(move.IsActive());
    world.RunFor(0.6f);
    // The comparison is exact on purpose: 1.1 s have passed for a 1 s tween, and the last write
    // has to be the target itself, not an eased value close to it.
    EXPECT_EQ(box->position(), glm::vec3(10, 0, 0));
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(move.IsComplete());
}

TEST_F(TweenTest, MoveIsInWorldSpaceAndLocalMoveInTheParentsSpace) {
    Transform* parent = world.CreateGameObject("parent")->transform();
    parent->SetPosition({10, 0, 0});
    Transform* other = world.CreateGameObject("other", parent)->transform();
    box->SetParent(parent, false);
    // The parent sits at x = 10 with no rotation or scale set, so reaching world x = 1 means a
    // local x of -9. The LocalMove to the same numbers ends at 10 + 1 = 11 in world space.
    Tweens::Move(box, {1, 0, 0}, 0.1f);
    Tweens::LocalMove(other, {1, 0, 0}, 0.1f);
    world.RunFor(0.2f);
    EXPECT_EQ(box->position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(other->position(), glm::vec3(11, 0, 0));
}

// One way to end a tween halfway, with the expected outcome: whether the target jumps to the end
// value or stays put, and how often OnComplete and OnKill run. The end member is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct EndCase {
    const char* name;
    void (*end)(Tween&);
    bool atEnd;
    int completes;
    int kills;
};

class TweenEndTest : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, EndsWhereAndWithTheCallbacksItShould) {
    const EndCase& c = GetParam();
    int completes = 0, kills = 0;
    Tween move = Tweens::Move(box, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    move.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    world.RunFor(0.5f);
    // About 5 with the linear ease. No step runs between this reading and the end of the tween, so
    // a kill that leaves the target alone can be checked for exact equality.
    float midway = box->position().x;
    c.end(move);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(box->position().x, c.atEnd ? 10.0f : midway);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, c.kills);
    // -1 lies outside the path from 0 to 10, so a late write by the ended tween would show. The
    // counts are checked again afterwards because a callback must not run a second time either.
    box->SetPosition({-1, 0, 0});
    world.RunFor(1.0f);
    EXPECT_EQ(box->position().x, -1) << "an ended tween no longer moves its target";
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, c.kills);
}

// Completing with callbacks also counts one kill, since OnKill reports the end of a tween however
// it came about. The name in each row becomes part of the test name, so it must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    KillAndComplete, TweenEndTest,
    ::testing::Values(EndCase{"KillStopsWhereItIs", [](Tween& t) { t.Kill(); }, false, 0, 1},
                      EndCase{"KillCompletingJumpsToTheEnd", [](Tween& t) { t.Kill(true); }, true, 1, 1},
                      EndCase{"CompleteRunsCallbacks", [](Tween& t) { t.Complete(); }, true, 1, 1},
                      EndCase{"CompleteWithoutCallbacksIsSilent", [](Tween& t) { t.Complete(false); }, true,
                              0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
    struct Tint : Component {
        glm::vec4 color{0};
    };
    auto* tint = world.CreateGameObject("tint")->AddComponent<Tint>();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tween move = Tweens::Move(box, {10, 0, 0}, 1.0f).OnComplete(count).OnKill(count);
    // The first argument tells the tween whose lifetime to follow. The getter and setter hold a
    // raw pointer to the same component, so neither may be called once it has been destroyed.
    Tween color = Tweens::Color(
                      tint, [tint] { return tint->color; }, [tint](glm::vec4 c) { tint->color = c; },
                      glm::vec4(1), 1.0f)
                      .OnComplete(count)
                      .OnKill(count);
    world.RunFor(0.2f);
    // Hooked up after the first 0.2 s, so that ordinary updates before the destruction are not
    // counted. From here on, a single call of count means that a tween touched or reported on a
    // dead target.
    move.OnUpdate(count);
    color.OnUpdate(count);
    DestroyImmediate(box->gameObject());
    DestroyImmediate(tint->gameObject());
    world.RunFor(1.5f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(color.IsActive());
    move.Kill(true);  // harmless on an ended tween
    color.Complete();
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, MaterialColoursTweenByPropertyAndStopWithTheMaterial) {
    auto material = std::make_shared<Material>(glm::vec4(1));
    material->SetColor("_SColor", glm::vec4(1));
    // Two tweens run on one material at the same time, one on its main colour and one on a named
    // property. Neither may replace the other or write into the other's value.
    Tweens::Color(material, glm::vec4(0.2f, 0.4f, 0.6f, 1), 0.1f);
    Tweens::Color(material, "_SColor", glm::vec4(0, 0, 0, 1), 0.1f);
    world.RunFor(0.2f);
    EXPECT_EQ(material->color, glm::vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(material->GetColor("_SColor"), glm::vec4(0, 0, 0, 1));

    bool ended = false;
    Tween fade = Tweens::Fade(material, 0, 1.0f).OnKill([&] { ended = true; });
    world.RunFor(0.1f);
    // This drops the test's own reference, and the tween must not keep the material alive. By the
    // last check 1.1 s have passed, so a fade that had simply run out would be inactive too, but
    // it would have run OnKill. The ended flag tells the two apart.
    material.reset();
    world.RunFor(1.0f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(ended);
}

TEST_F(TweenTest, DelayWaitsAndIgnoringTheTimeScaleRunsWhileTheGameIsPaused) {
    Time::timeScale = 0;
    Transform* realtime = world.CreateGameObject("realtime")->transform();
    bool started = false;
    Tween scaled = Tweens::Move(box, {1, 0, 0}, 0.1f);
    // SetUpdate(true) makes both the delay and the move count unscaled time. The move therefore
    // runs from 0.2 s to 0.3 s: not started at 0.15 s, finished at 0.35 s. OnStart waits for the
    // delay to pass.
    Tween unscaled = Tweens::Move(realtime, {1, 0, 0}, 0.1f).SetDelay(0.2f).SetUpdate(true).OnStart([&] {
        started = true;
    });
    world.RunFor(0.15f);
    EXPECT_FALSE(started);
    EXPECT_EQ(realtime->position().x, 0);
    world.RunFor(0.2f);
    EXPECT_TRUE(started);
    EXPECT_EQ(realtime->position().x, 1);
    EXPECT_EQ(box->position().x, 0) << "a scaled tween stands still at time scale 0";
    EXPECT_TRUE(scaled.IsPlaying());
    // The scaled tween kept its place while time stood still, so its full 0.1 s is still ahead and
    // fits into the next 0.2 s.
    Time::timeScale = 1;
    world.RunFor(0.2f);
    EXPECT_EQ(box->position().x, 1);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTimeAndCanBeKilled) {
    Time::timeScale = 0;
    int realtimeCalls = 0, scaledCalls = 0, killedCalls = 0;
    // The trailing true makes the call ignore the time scale, which is 0 here. That is why this
    // call arrives after 0.1 s while the scaled one below does not.
    Tweens::DelayedCall(
        0.1f, [&] { ++realtimeCalls; }, true);
    Tweens::DelayedCall(0.1f, [&] { ++scaledCalls; });
    Tween killed = Tweens::DelayedCall(
        0.1f, [&] { ++killedCalls; }, true);
    world.RunFor(0.05f);
    killed.Kill();
    world.RunFor(0.3f);
    EXPECT_EQ(realtimeCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(killedCalls, 0);
    Tween early = Tweens::DelayedCall(5, [&] { ++killedCalls; });
    // The call is the completion of the tween, so Kill(true) runs it about 5 s early, whereas the
    // plain Kill above dropped it.
    early.Kill(true);
    EXPECT_EQ(killedCalls, 1) << "killing with completion makes the call now";
}

struct LoopCase {
    LoopType type;
    int loops;
    float endX;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsEndWhereTheirLastPassEnds) {
    const LoopCase& c = GetParam();
    int completes = 0;
    Tweens::Move(box, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
        ++completes;
    });
    // Stops halfway through the last pass: 3 loops give 0.2 + 0.05 = 0.25 s. With a linear ease x
    // is then about 0.5 in either direction, and the band of 0.2 on both sides allows 0.02 s, a
    // little over one frame.
    world.RunFor(0.1f * static_cast<float>(c.loops - 1) + 0.05f);
    float inLastPass = box->position().x;
    EXPECT_GT(inLastPass, 0.3f);
    EXPECT_LT(inLastPass, 0.7f);
    world.RunFor(0.1f);
    EXPECT_EQ(box->position().x, c.endX);
    // OnComplete belongs to the whole run, not to a pass, so three loops still report once.
    EXPECT_EQ(completes, 1);
}

// A yoyo with an even number of passes finishes on a backward one, at the start value 0. With an
// odd number it finishes at 1, as a restart does.
INSTANTIATE_TEST_SUITE_P(RestartAndYoyo, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 1, 1},
                                           LoopCase{LoopType::Restart, 3, 1}, LoopCase{LoopType::Yoyo, 2, 0},
                                           LoopCase{LoopType::Yoyo, 3, 1}));

TEST_F(TweenTest, CompletingAnEndlessYoyoEndsAtTheEndOfAForwardPass) {
    // A loop count of -1 means endless, so there is no last pass to take the end value from.
    // Complete has to pick one, and it picks the target rather than the start.
    Tween endless = Tweens::Move(box, {1, 0, 0}, 0.1f).SetLoops(-1, LoopType::Yoyo);
    world.RunFor(0.15f);  // on the way back
    endless.Complete();
    EXPECT_EQ(box->position().x, 1);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, CustomCurveShapesTheTween) {
    // A step curve: 0 below half time and 1 from there on. The second check comes at 0.6 s of 1 s,
    // so the value 1 is the curve's doing and not the tween having ended.
    Tweens::Move(box, {1, 0, 0}, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    world.RunFor(0.4f);
    EXPECT_EQ(box->position().x, 0);
    world.RunFor(0.2f);
    EXPECT_EQ(box->position().x, 1);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalsAndCallbacksOnOneTimeline) {
    std::vector<std::pair<std::string, float>> log;
    // The returned callback outlives the call to note, so it copies the label and refers to the
    // log alone by reference.
    auto note = [&](std::string what) { return [&log, what] { log.emplace_back(what, float(Time::time)); }; };
    auto value = [&](std::string name, float duration) {
        // The setter does nothing because these tweens exist for their duration and their start
        // and end callbacks.
        return Tweens::Float(0, 1, duration, [](float) {})
            .OnStart(note(name + "+"))
            .OnComplete(note(name + "-"));
    };
    // Join starts with the last appended item, Insert takes an absolute time, and Append goes to
    // the current end. So a covers 0 to 0.2, b 0 to 0.1, d 0.05 to 0.15, the interval ends at 0.3,
    // the callback sits there and c runs to 0.4. PrependInterval then shifts everything by 0.1,
    // which gives 0.5 in total.
    Sequence s = Sequence::Create()
                     .Append(value("a", 0.2f))
                     .Join(value("b", 0.1f))
                     .Insert(0.05f, value("d", 0.1f))
                     .AppendInterval(0.1f)
                     .AppendCallback(note("callback"))
                     .Append(value("c", 0.1f))
                     .PrependInterval(0.1f)
                     .OnComplete(note("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    world.RunFor(0.7f);
    // The times are read from Time::time, so they count on the sequence starting at time 0. The
    // order is compared exactly: the callback and the start of c share 0.4 s and must come in the
    // order they were added.
    std::vector<std::pair<std::string, float>> expected{
        {"a+", 0.1f}, {"b+", 0.1f},       {"d+", 0.15f}, {"b-", 0.2f}, {"d-", 0.25f},
        {"a-", 0.3f}, {"callback", 0.4f}, {"c+", 0.4f},  {"c-", 0.5f}, {"sequence", 0.5f}};
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log[i].first, expected[i].first);
        EXPECT_NEAR(log[i].second, expected[i].second, Frame + 1e-4f) << log[i].first;
    }
}

TEST_F(TweenTest, SequenceChildrenStartFromWhereTheEarlierOnesLeftTheTarget) {
    // A sway: out to the side, a pause, and back to rest with an overshooting ease.
    box->SetLocalPosition({0, 1, 0});
    Sequence::Create()
        .Append(Tweens::LocalMove(box, {0.35f, 1, 0}, 0.1f).SetEase(Ease::InCubic))
        .AppendInterval(0.03f)
        .Append(Tweens::LocalMove(box, {0, 1, 0}, 0.2f).SetEase(Ease::OutBack, 3.7f));
    float furthest = 0, beyondRest = 0;
    // Stepped by hand to catch the extremes between frames. The 0.03 s pause is longer than one
    // frame, so a step lands in it and sees the exact 0.35. Thirty frames are 0.5 s, enough for
    // the 0.33 s sequence.
    for (int i = 0; i < 30; ++i) {
        world.Step(Frame);
        furthest = std::max(furthest, box->localPosition().x);
        beyondRest = std::min(beyondRest, box->localPosition().x);
    }
    EXPECT_FLOAT_EQ(furthest, 0.35f);
    EXPECT_LT(beyondRest, -0.01f) << "OutBack swings past the rest position on the way back";
    EXPECT_EQ(box->localPosition(), glm::vec3(0, 1, 0));
}

TEST_F(TweenTest, RestartingSequenceReplaysItsChildrenAndCallbacks) {
    int callbacks = 0;
    Sequence::Create()
        .Append(Tweens::Move(box, {1, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(2);
    // The sequence is 0.1 s long, so this is the middle of the second pass, with x near 0.5. If
    // that pass took its start from where the first one ended, x would stay at 1.
    world.RunFor(0.15f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_LT(box->position().x, 0.8f) << "the second pass starts the move again from its start";
    world.RunFor(0.1f);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(box->position().x, 1);
}

TEST_F(TweenTest, CompletingASequenceWithoutCallbacksPutsEveryChildAtItsEndSilently) {
    Transform* other = world.CreateGameObject("other")->transform();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Sequence s = Sequence::Create()
                     .Append(Tweens::Move(box, {1, 0, 0}, 0.2f).OnComplete(count))
                     .AppendCallback(count)
                     .Append(Tweens::Scale(other, 2, 0.2f).OnStart(count))
                     .OnComplete(count)
                     .OnKill(count);
    world.RunFor(0.1f);
    // At 0.1 s the first move is halfway and the scale has not begun. Completing must still bring
    // the unstarted child to its end value, without running its OnStart on the way.
    s.Complete(false);
    EXPECT_EQ(box->position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(other->localScale(), glm::vec3(2));
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceGoesOnWhenOneChildsTargetIsDestroyed) {
    Transform* other = world.CreateGameObject("other")->transform();
    bool reachedEnd = false;
    Sequence::Create()
        .Append(Tweens::Move(box, {1, 0, 0}, 0.2f))
        .Join(Tweens::Move(other, {1, 0, 0}, 0.2f))
        .AppendCallback([&] { reachedEnd = true; });
    world.RunFor(0.1f);
    // The dead child keeps its place on the timeline, so the callback after the 0.2 s moves is
    // still reached.
    DestroyImmediate(box->gameObject());
    world.RunFor(0.2f);
    EXPECT_TRUE(reachedEnd);
    EXPECT_EQ(other->position(), glm::vec3(1, 0, 0));
}

TEST_F(TweenTest, KillByTargetEndsItsTweensInsideSequencesToo) {
    Transform* other = world.CreateGameObject("other")->transform();
    int kills = 0;
    Tweens::Scale(box, 2, 1.0f).OnKill([&] { ++kills; });
    Sequence s = Sequence::Create()
                     .Append(Tweens::Move(box, {1, 0, 0}, 1.0f).OnKill([&] { ++kills; }))
                     .Join(Tweens::Move(other, {1, 0, 0}, 1.0f));
    Tween untouched = Tweens::Rotate(other, glm::vec3(0, 90, 0), 1.0f);
    world.RunFor(0.2f);
    glm::vec3 scaleThen = box->localScale(), positionThen = box->position();
    // The count covers the free scale tween and the move inside the sequence. The sequence itself
    // is not a tween of box, and its other child goes on to its end.
    EXPECT_EQ(Tweens::Kill(box), 2);
    EXPECT_EQ(kills, 2);
    world.RunFor(1.0f);
    EXPECT_EQ(box->localScale(), scaleThen);
    EXPECT_EQ(box->position(), positionThen);
    EXPECT_EQ(other->position(), glm::vec3(1, 0, 0)) << "the sequence itself runs on";
    EXPECT_TRUE(s.IsComplete());
    EXPECT_TRUE(untouched.IsComplete());

    Tweens::Move(box, {5, 0, 0}, 1.0f).OnComplete([&] { ++kills; });
    // The result 1 also shows that the tweens killed earlier are no longer found. With callbacks
    // off, OnComplete does not run, so kills stays at 2.
    EXPECT_EQ(Tweens::Complete(box, false), 1);
    EXPECT_EQ(box->position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(kills, 2);
}

TEST_F(TweenTest, RotateFastTakesTheShortWayAndBeyond360TurnsThroughTheAngles) {
    Transform* spinner = world.CreateGameObject("spinner")->transform();
    // As an orientation, 360 degrees equals the start, so the default mode has nothing to turn.
    // FastBeyond360 interpolates the angle itself and is at 180 degrees after half the time.
    Tweens::Rotate(box, glm::vec3(0, 360, 0), 1.0f).SetEase(Ease::Linear);
    Tweens::Rotate(spinner, glm::vec3(0, 360, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    world.RunFor(0.5f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product. The glm constructor takes w first, so this is the identity.
    EXPECT_NEAR(std::abs(glm::dot(box->rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-4f);
    // The spinner turns 6 degrees per frame, and the dot product is the cosine of half the angle
    // between the rotations. One frame off would give cos(3°), about 0.9986, which this tolerance
    // already rejects.
    EXPECT_NEAR(
        std::abs(glm::dot(spinner->rotation(), glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)))),
        1.0f, 1e-3f);
}

TEST_F(TweenTest, ShakesEndExactlyAtTheirStartPoseAndStayOnTheirAxes) {
    // The shakes draw random numbers, so a fixed seed makes the offsets, and with them the bounds
    // below, repeatable.
    Random::Seed(7);
    box->SetLocalPosition({1, 2, 3});
    box->SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    glm::quat startRotation = box->localRotation();
    Transform* flat = world.CreateGameObject("flat")->transform();
    Tweens::ShakePosition(box, 0.25f, 0.5f, 60, 90, false, true);
    Tweens::ShakeRotation(box, 0.25f, 20.0f, 60, 90, true);
    // A strength per axis: with zero on y and z, those coordinates have to stay exactly 0
    // throughout.
    Tweens::ShakePosition(flat, 0.25f, glm::vec3(0.5f, 0, 0), 20);
    float largestOffset = 0;
    // Ten frames are about 0.17 s, so the 0.25 s shakes are still running while the offsets are
    // measured. The 0.2 s afterwards takes them past their end.
    for (int i = 0; i < 10; ++i) {
        world.Step(Frame);
        largestOffset = std::max(largestOffset, glm::length(box->localPosition() - glm::vec3(1, 2, 3)));
        EXPECT_EQ(flat->localPosition().y, 0);
        EXPECT_EQ(flat->localPosition().z, 0);
    }
    EXPECT_GT(largestOffset, 0.05f);
    EXPECT_LE(largestOffset, 0.5f + 1e-4f);
    world.RunFor(0.2f);
    EXPECT_EQ(box->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(box->localRotation(), startRotation);
    EXPECT_EQ(flat->localPosition(), glm::vec3(0));
}

TEST_F(TweenTest, TheLoopStaysAwakeOnlyWhileATweenPlays) {
    Tween move = Tweens::Move(box, {1, 0, 0}, 0.1f);
    // True before the first step: a new tween must keep the loop awake at once, or nothing would
    // come along to advance it.
    EXPECT_TRUE(world.IsAnimating());
    move.Pause();
    EXPECT_FALSE(world.IsAnimating());
    move.Play();
    world.RunFor(0.2f);
    EXPECT_FALSE(world.IsAnimating());
}

TEST_F(TweenTest, ACallbackThatThrowsEndsOnlyItsOwnTrouble) {
    Transform* other = world.CreateGameObject("other")->transform();
    // This throws on each update, yet box still has to arrive. The exception must be held at the
    // callback, so that it ends neither this tween nor the update of the others, nor escapes from
    // RunFor.
    Tweens::Move(box, {1, 0, 0}, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); });
    Tweens::Move(other, {1, 0, 0}, 0.1f);
    world.RunFor(0.2f);
    EXPECT_EQ(box->position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(other->position(), glm::vec3(1, 0, 0));
}

TEST_F(TweenTest, ATweenCanJoinOnlyOneSequenceAndOnlyBeforeItStarts) {
    Tween started = Tweens::Move(box, {1, 0, 0}, 1.0f);
    // One step is enough for the tween to count as started, after which a sequence refuses it.
    world.Step(Frame);
    Tween fresh = Tweens::Float(0, 1, 0.1f, [](float) {});
    // A refused tween adds no length: the first sequence is just the 0.1 s of fresh, and the
    // second stays empty because fresh already belongs to the first.
    Sequence first = Sequence::Create().Append(fresh).Append(started);
    Sequence second = Sequence::Create().Append(fresh);
    EXPECT_FLOAT_EQ(first.Duration(), 0.1f);
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
    world.RunFor(0.2f);
    EXPECT_TRUE(fresh.IsComplete());
    EXPECT_TRUE(started.IsActive()) << "the started tween runs on by itself";
}

TEST(EaseTable, EveryEaseStartsAtZeroEndsAtOneAndKnowsItsName) {
    // Walks the enumeration by number, so the values must be contiguous from 0 and InOutBounce
    // must stay the last one. An ease added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease ease = static_cast<Ease>(i);
        std::string name(EaseName(ease));
        EXPECT_EQ(Evaluate(ease, 0), 0.0f) << name;
        EXPECT_EQ(Evaluate(ease, 1), 1.0f) << name;
        EXPECT_EQ(ParseEase(name), ease);
        // The ends are checked exactly above. In between, some eases leave the range 0 to 1, so
        // being finite is what can be asked of the whole table.
        for (float t = 0.05f; t < 1; t += 0.05f)
            EXPECT_TRUE(std::isfinite(Evaluate(ease, t))) << name << " at " << t;
    }
    EXPECT_FALSE(ParseEase("OutWobble").has_value());
}

TEST(EaseTable, OutBackOvershootsMoreWithALargerOvershoot) {
    // Samples the curve in steps of 0.01 and returns its highest value. The float steps may miss t
    // = 1, which is why the case without overshoot is compared with a tolerance.
    auto peak = [](float overshoot) {
        float highest = 0;
        for (float t = 0; t <= 1; t += 0.01f)
            highest = std::max(highest, EaseCurve{Ease::OutBack, overshoot}.Evaluate(t));
        return highest;
    };
    EXPECT_GT(peak(DefaultOvershoot), 1.05f);
    EXPECT_GT(peak(3.7f), peak(DefaultOvershoot));
    EXPECT_NEAR(peak(0), 1.0f, 1e-3f) << "no overshoot is a plain cubic";
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
}
