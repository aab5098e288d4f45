#include "PictureFixture.h"

#include "model/ChangeFlags.h"
#include "model/Observer.h"

#include <cmath>
#include <cstring>
#include <random>

namespace {

constexpr rgb_color RED = make_color(255, 0, 0);
constexpr rgb_color GREEN = make_color(0, 255, 0);
constexpr rgb_color BLUE = make_color(0, 0, 255);
constexpr rgb_color WHITE = make_color(255, 255, 255);

// Reports of one body moving along x by `step` metres (pixels) each.
std::vector<std::vector<ThreeVector>> Along(double from, double step, int reports)
{
    // The starting point itself is left out, as the view already holds it: Along(0, 5, 2) reports
    // 5 and 10, and Along(10, 5, 12) goes on from 15 to 70.
    std::vector<std::vector<ThreeVector>> batch;
    for (int k = 1; k <= reports; k++)
        batch.push_back({ ThreeVector(from + step * k, 0, 0) });
    return batch;
}

TEST_F(Picture, PiecesCloseAtTheSegmentLengthAndAlwaysAtTheBatchEnd)
{
    // In the third case the pieces close at 4.5, 9 and 13.5 pixels, after reports 3, 6 and 9, and
    // the batch end closes the fourth at 15. In the first the body covers 1 pixel in all, less
    // than a segment, so the batch end gives its single line.
    struct Case {
        float segment;
        double step;
        int reports;
        long lines;
    } cases[] = {
        // A slow body still gets its one line a batch.
        { 2, 0.1, 10, 1 },
        // Every report closes a piece: K lines, K + 2 points.
        { 1, 5, 8, 8 },
        // 1.5 px a report against 4: a piece every third report, and the batch end.
        { 4, 1.5, 10, 4 },
    };
    AddBody({ 0, 0, 0 }, RED, WHITE);
    for (const Case& c : cases) {
        // The start is taken from the body, which Batch does not move, so each case begins at 0
        // again.
        view->PrepareForGo(c.reports, bodies);
        view->SetSegmentLength(c.segment);
        Batch(Along(0, c.step, c.reports));
        EXPECT_EQ(view->LinesDrawn(), c.lines) << "segment " << c.segment << ", step " << c.step;
        // For 8 lines the closed points are 0 to 8 and the open end is 9, which makes the K + 2
        // points.
        EXPECT_EQ(view->PointEnd(0), c.lines + 1) << "the open end follows the closed pieces";
    }
}

TEST_F(Picture, BodiesWorkedOutInPairsGetThePolylinesOfOneAlone)
{
    // Bodies 0 and 1 are worked out together, body 2 alone, which moves like one of the
    // pair while the other moves otherwise, so that one lane closes pieces where the other
    // does not. The path meets a point that is not finite, and leaves the trails' bounds
    // (which end 512 pixels right of the picture's 200) to come back just beyond the place
    // where its line was cut: a piece closes there only if measured from the uncut end.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> step(-3, 3);
    std::vector<ThreeVector> alike, other;
    double x = 0, y = 0;
    for (int k = 0; k < 300; k++) {
        x += step(random);
        y += k == 100 || k == 101 ? 0 : step(random) * 0.3;
        alike.push_back(k == 100 ? ThreeVector(1900, y, 0)
                : k == 101       ? ThreeVector(612.3, y, 0)
                                 : ThreeVector(x, y, x));
        other.push_back(ThreeVector(k * 0.7, -y, 0));
    }
    alike[200] = ThreeVector(NAN, 0, 0);
    for (int b = 0; b < 3; b++)
        AddBody({ 0, 0, 0 }, RED, WHITE);
    for (int lane = 0; lane < 2; lane++) {
        std::vector<std::vector<ThreeVector>> batch;
        for (size_t k = 0; k < alike.size(); k++)
            batch.push_back(lane == 0 ? std::vector { alike[k], other[k], alike[k] }
                                      : std::vector { other[k], alike[k], alike[k] });
        for (float segment : { 1.0f, 2.0f, 7.5f }) {
            SCOPED_TRACE(testing::Message() << "lane " << lane << ", segment " << segment);
            view->PrepareForGo(long(batch.size()), bodies);
            view->SetSegmentLength(segment);
            Batch(batch);
            ASSERT_EQ(view->PointEnd(lane), view->PointEnd(2));
            EXPECT_NE(view->PointEnd(0), view->PointEnd(1)) << "the lanes close apart";
            for (long i = 0; i <= view->PointEnd(2); i++) {
                BPoint pair = view->Polyline(lane)[i], alone = view->Polyline(2)[i];
                EXPECT_TRUE(std::memcmp(&pair, &alone, sizeof(BPoint)) == 0)
                    << "point " << i << ": " << pair.x << "," << pair.y << " against " << alone.x << "," << alone.y;
            }
        }
    }
}

TEST_F(Picture, TrailsStayInTheBitmapAndDiscsOnlyOnTheScreen)
{
    AddBody({ -40, 0, 0 }, RED, WHITE, 3);
    // Rows 20 pixels apart keep the trails at y 75, 55 and 95, clear of each other's discs of
    // radius 3.
    Body* noTrail = AddBody({ -40, 20, 0 }, GREEN, BLUE, 3);
    noTrail->SetTrailOn(false);
    Body* noDisc = AddBody({ -40, -20, 0 }, BLUE, GREEN, 3);
    noDisc->SetDiscOn(false);
    view->PrepareForGo(10, bodies);
    view->SetSegmentLength(2);
    std::vector<std::vector<ThreeVector>> batch;
    for (int k = 1; k <= 8; k++)
        batch.push_back(
            { ThreeVector(-40 + 10 * k, 0, 0), ThreeVector(-40 + 10 * k, 20, 0), ThreeVector(-40 + 10 * k, -20, 0) });
    Batch(batch);

    // Origin (100, 75); every body ends at x = 40, i.e. pixel 140.
    EXPECT_EQ(Trail(110, 75), Rgb(RED));
    EXPECT_EQ(Shown(110, 75), Rgb(RED)) << "the trail is on the screen too";
    EXPECT_EQ(Shown(140, 75), Rgb(WHITE)) << "the disc, over its trail";
    EXPECT_EQ(Trail(140, 75), Rgb(RED)) << "discs never reach the bitmap";
    EXPECT_EQ(Trail(110, 55), 0u) << "a body whose trail is off leaves none";
    EXPECT_EQ(Shown(140, 55), Rgb(BLUE));
    EXPECT_EQ(Trail(110, 95), Rgb(BLUE));
    EXPECT_EQ(Shown(140, 95), Rgb(BLUE)) << "a body whose disc is off shows only its trail";

    // The next batch moves the discs on and copies the bitmap back where they were.
    Batch({ { ThreeVector(20, 0, 0), ThreeVector(20, 20, 0), ThreeVector(20, -20, 0) },
        { ThreeVector(0, 0, 0), ThreeVector(0, 20, 0), ThreeVector(0, -20, 0) } });
    // The second batch ends at x = 0, pixel 100, so the new discs are well away from pixel 140.
    EXPECT_EQ(Shown(140, 75), Rgb(RED)) << "the old disc is gone, its trail shows again";
    // This body left no trail, so copying the bitmap back leaves black here.
    EXPECT_EQ(Shown(140, 55), 0u);
}

// Trails far apart, short and long, reach the screen whole: only the parts of the bitmap
// that lines touched are copied onto the view, and every line must be among them.
TEST_F(Picture, EveryTrailReachesTheScreenWherePicturesAreFarApart)
{
    // The last is a short trail alone in its corner.
    const ThreeVector starts[] = { { -95, 70, 0 }, { 90, -70, 0 }, { -20, -60, 0 }, { 60, 50, 0 }, { 95, 70, 0 } };
    const ThreeVector steps[] = { { 1.5, -0.5, 0 }, { -0.7, 2.5, 0 }, { 30, 9, 0 }, { -3, -40, 0 }, { -0.5, 0, 0 } };
    for (const ThreeVector& at : starts)
        AddBody(at, RED, WHITE)->SetDiscOn(false);
    view->PrepareForGo(12, bodies);
    view->SetSegmentLength(2);
    std::vector<std::vector<ThreeVector>> batch;
    for (int k = 1; k <= 12; k++) {
        batch.emplace_back();
        for (size_t b = 0; b < bodies.size(); b++)
            batch.back().push_back(starts[b] + steps[b] * (k / (b == 2 || b == 3 ? 4.0 : 1.0)));
    }
    Batch(batch);
    int32 lit = 0;
    for (int32 y = 0; y < 150; y++)
        for (int32 x = 0; x < 200; x++) {
            ASSERT_EQ(Shown(x, y), Trail(x, y)) << x << "," << y;
            lit += Trail(x, y) != 0;
        }
    EXPECT_GT(lit, 200);
}

TEST_F(Picture, FarAndNonFinitePositionsAreClippedOrLeftOut)
{
    // At one pixel per metre this disc would cover the whole picture in white if it were drawn, so
    // a red pixel proves that it was left out.
    AddBody({ 0, 0, 0 }, RED, WHITE, 5e9);
    view->PrepareForGo(4, bodies);
    Batch({ { ThreeVector(1e7, 0, 0) } });
    EXPECT_EQ(Trail(199, 75), Rgb(RED)) << "the clipped trail still crosses the whole picture";
    // Clipping applies to the line drawn, not to the cached position; a clipped value here would
    // start the next trail from the wrong place.
    EXPECT_EQ(view->LastDisp(0).x, 100 + 1e7f);
    EXPECT_EQ(Shown(199, 75), Rgb(RED)) << "a disc far outside is not drawn";

    // The order matters: the closing 0.0 is finite, but its line would have to start at the
    // infinite point before it, so it draws nothing either.
    for (double x : { double(NAN), double(INFINITY), 0.0 }) {
        Batch({ { ThreeVector(x, 10, 0) } });
        EXPECT_EQ(view->LinesDrawn(), 0) << "no line reaches or leaves a point that is not finite";
    }
    // Now both ends are finite: the line runs from row 65 to row 45 and crosses row 55, which is
    // checked below.
    Batch({ { ThreeVector(0, 30, 0) } });
    EXPECT_EQ(view->LinesDrawn(), 1) << "a finite body draws again";
    EXPECT_EQ(Trail(100, 55), Rgb(RED));
}

TEST(FixStartEnd, MovesOnlyTheEndsOutsideToOnePixelBeyondTheBounds)
{
    // The 200 × 150 picture with 512 pixels added on every side; the clipped ends may lie one
    // pixel further out, from -513 to 712 and to 662.
    const BRect bounds(-512, -512, 711, 661);
    struct Case {
        BPoint start, end;
        BPoint clippedStart, clippedEnd;
    } cases[] = {
        { { 10, 20 }, { 30, 40 }, { 10, 20 }, { 30, 40 } },
        { { 100, 100 }, { 1e6f, 100 }, { 100, 100 }, { 712, 100 } },
        { { 100, -1e6f }, { 100, 1e6f }, { 100, -513 }, { 100, 662 } },
        { { -1e5f, 100 }, { 1e5f, 100 }, { -513, 100 }, { 712, 100 } },
        // Not crossing: both ends go to the nearest points of the grown bounds.
        { { 1000, -1000 }, { 2000, -900 }, { 712, -513 }, { 712, -513 } },
    };
    for (const Case& c : cases) {
        BPoint start = c.start, end = c.end;
        // True even for a line that misses the bounds; false is for an end that is not finite.
        EXPECT_TRUE(TrajectoryView::FixStartEnd(&start, &end, bounds));
        EXPECT_NEAR(start.x, c.clippedStart.x, 1e-3);
        EXPECT_NEAR(start.y, c.clippedStart.y, 1e-3);
        EXPECT_NEAR(end.x, c.clippedEnd.x, 1e-3);
        EXPECT_NEAR(end.y, c.clippedEnd.y, 1e-3);
    }
    BPoint start(0, 0), end(NAN, 3);
    EXPECT_FALSE(TrajectoryView::FixStartEnd(&start, &end, bounds));
}

TEST_F(Picture, GrowingPastTheBitmapRefitsAtThePulseAndKeepsThePicture)
{
    AddBody({ 0, 0, 0 }, RED, WHITE);
    view->PrepareForGo(4, bodies);
    Batch({ { ThreeVector(30, 0, 0) } });
    ASSERT_EQ(Trail(120, 75), Rgb(RED));

    view->ResizeTo(299, 149);
    // The test calls the hooks itself, which lets it look at the bitmap between the resize and the
    // pulse.
    view->FrameResized(299, 149);
    EXPECT_EQ(view->Bitmap()->Bounds(), BRect(0, 0, 199, 149)) << "not before the pulse";
    view->Pulse();
    // 300 pixels and 80 to spare make 380, so the right edge is 379 and the origin moves from 100
    // to 190. Everything shifts by 90: the trail pixel from 120 to 210, the body from 130 to 220.
    EXPECT_EQ(view->Bitmap()->Bounds(), BRect(0, 0, 379, 149)) << "80 pixels beyond the new width";
    EXPECT_EQ(view->Origin(), BPoint(190, 75));
    EXPECT_EQ(Trail(210, 75), Rgb(RED)) << "the trail kept its place beside the origin";
    EXPECT_EQ(view->LastDisp(0), BPoint(220, 75)) << "the disc follows the origin";
}

TEST_F(Picture, ChangesRecacheOnlyWhatTheyName)
{
    Body* body = AddBody({ 10, 0, 0 }, RED, WHITE, 5e9);
    view->PrepareForGo(4, bodies);
    EXPECT_EQ(view->LastDisp(0), BPoint(110, 75));
    // Position and radius both change, but the first Redisplay names the radius alone, so the
    // cached point must stay at 110 until POSITION_CHANGED is given.
    body->SetPosition({ 20, 0, 0 });
    body->SetRadius(2e10);
    view->Redisplay(RADIUS_CHANGED, bodies);
    EXPECT_EQ(view->LastDisp(0), BPoint(110, 75)) << "a radius change leaves the positions";
    EXPECT_FLOAT_EQ(view->DiscSize(0), 2e10f);
    view->Redisplay(POSITION_CHANGED, bodies);
    EXPECT_EQ(view->LastDisp(0), BPoint(120, 75));

    AddBody({ 0, 30, 0 }, GREEN, BLUE);
    view->Redisplay(SYSTEM_ADDED, bodies);
    EXPECT_EQ(view->BodyCount(), 2);
    EXPECT_EQ(view->LastDisp(1), BPoint(100, 45));
}

TEST_F(Picture, PositionsWaitWhileABatchIsUndrawn)
{
    struct Retry : Observer {
        // Gathers the flags and does nothing more, so no retry happens by itself and the test
        // makes the second call below.
        void Changed(long flags) override { seen |= flags; }
        bool CommitChanges() override { return false; }
        long seen = 0;
    } retry;
    // The fixture's mapping was made without this observer, so the test needs a mapping and a view
    // of its own.
    ProjectionMapping retrying(&retry);
    retrying.projection.scale = 1;
    auto* other = new TrajectoryView(screen.Bounds(), "Other", B_FOLLOW_NONE, 0, &retrying);
    retrying.SetView(other);
    screen.AddChild(other);
    AddBody({ 0, 0, 0 }, RED, WHITE);
    other->PrepareForGo(4, bodies);
    double r[3] = { 5, 0, 0 };
    // Read without DisplayData, unlike in Batch, so the batch stays undrawn.
    other->ReadPositions(1, r);
    bodies[0]->SetPosition({ 50, 0, 0 });
    other->CacheInitialPositions(bodies);
    EXPECT_EQ(retry.seen, POSITION_CHANGED) << "asks again later rather than overwrite the batch";
    other->DisplayData();
    // 105 comes from the report at 5; the body's new position of 50 would have given 150, and does
    // so once the batch is drawn.
    EXPECT_EQ(other->LastDisp(0), BPoint(105, 75)) << "the waiting batch was drawn as read";
    other->CacheInitialPositions(bodies);
    EXPECT_EQ(other->LastDisp(0), BPoint(150, 75));
}

TEST_F(Picture, ALargerBatchGrowsTheCachesAndKeepsTheTrails)
{
    // Pacing may hand over more reports than the last restart prepared for.
    AddBody({ 0, 0, 0 }, RED, WHITE);
    // Room for 2 reports, while the second batch brings 12.
    view->PrepareForGo(2, bodies);
    Batch(Along(0, 5, 2));
    ASSERT_EQ(Trail(105, 75), Rgb(RED));
    Batch(Along(10, 5, 12));
    EXPECT_EQ(view->ReportCapacity(), 12);
    EXPECT_EQ(view->LinesDrawn(), 12);
    // Pixel 105 belongs to the first batch and 165 to the second, so growing the caches must
    // neither erase the bitmap nor cut the new trail short.
    EXPECT_EQ(Trail(105, 75), Rgb(RED)) << "the earlier trail stays";
    EXPECT_EQ(Trail(165, 75), Rgb(RED));
}

TEST_F(Picture, LinesOfBodiesMergedAwayGiveTheirRoomBack)
{
    // A cluster merged down to two bodies: their cheap steps make batches long, and only
    // the two lines still drawn may grow with them.
    for (int b = 0; b < 1000; b++)
        AddBody({ double(b % 40), double(b / 40), 0 }, RED, WHITE);
    view->PrepareForGo(10, bodies);
    EXPECT_GE(view->HeldPoints(), 1000u * 12u);
    bodies.resize(2);
    view->PrepareForGo(10000, bodies);
    EXPECT_EQ(view->BodyCount(), 2);
    EXPECT_LE(view->HeldPoints(), 2u * 10002u);
    std::vector<std::vector<ThreeVector>> batch;
    for (int k = 1; k <= 3; k++)
        batch.push_back({ ThreeVector(5.0 * k, 0, 0), ThreeVector(5.0 * k, 10, 0) });
    Batch(batch);
    EXPECT_EQ(Trail(105, 75), Rgb(RED)) << "the bodies left still draw";
}

} // namespace
