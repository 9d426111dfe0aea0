// Layout groups, layout elements, content size fitters and the per-frame layout pass, without
// a graphics device: the canvas is the 1280x720 stand-in screen at scale 1.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

// A child's box measured the way groups think: from the group's left and top edges.
struct Box {
    // Distances grow to the right and downwards, so the expected values in the tables can be read
    // from the upper left corner.
    float left, top, width, height;
};

// Rectangles here have y going up, so the distance from the top is the group's yMax less the
// child's. In a group whose left edge is at -150 and top at 50, a child with its left at -140 and
// top at 45 gives left 10 and top 5. The child must be a direct child of the group, or the two
// rectangles are not in the same space.
Box InGroup(const RectTransform& group, const RectTransform& child) {
    const Rect g = group.localRect();
    const Rect r = child.rect();
    return {r.x - g.x, g.yMax() - r.yMax(), r.width, r.height};
}

// Compares within a thousandth, because shares such as 15/70 of a width are not exact in floats.
// The trace names the child, as a failure would otherwise point at these lines for any of them.
void ExpectBox(const Box& got, const Box& want, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.left, want.left, 1e-3f);
    EXPECT_NEAR(got.top, want.top, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// Builds a world with one canvas for each test. A test puts elements under the canvas, changes
// their layout settings and calls Frame, whose layout pass writes the rectangles that are then
// read back. LayoutUtility can also be asked for sizes without a frame. The pointers to elements
// belong to the current world_ and canvas_, and one test replaces both between its cases.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetFallbackSize(1280, 720);
        world_ = std::make_unique<World>();
        canvas_ = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    // The size is given as a size delta, which is the size itself while both anchors are at one
    // point. Under a group that controls its children it is a starting value that the pass
    // replaces.
    RectTransform* Element(const char* name, Transform& parent, Vec2 size = {100, 100}) {
        auto* rt = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    }
    RectTransform* Element(const char* name, Vec2 size = {100, 100}) { return Element(name, canvas_->transform(), size); }

    // Adds a layout element with the minimum, preferred and flexible size for each axis, where -1
    // leaves a value unset. The element is returned so that a test can change a field later and
    // see whether the layout follows.
    LayoutElement* Sizes(RectTransform& rt, LayoutSizes w, LayoutSizes h) {
        auto* e = rt.gameObject().AddComponent<LayoutElement>();
        e->minWidth = w.min;
        e->preferredWidth = w.preferred;
        e->flexibleWidth = w.flexible;
        e->minHeight = h.min;
        e->preferredHeight = h.preferred;
        e->flexibleHeight = h.flexible;
        return e;
    }

    void Frame() { world_->Step(0.016f); }

    std::unique_ptr<World> world_;
    Canvas* canvas_ = nullptr;
};

// ---- rows and columns ----

TEST_F(LayoutTest, RowsAndColumnsShareOutTheirSpace) {
    struct Child {
        LayoutSizes w, h;  // from a LayoutElement (-1 = not set)
        Vec2 ownSize;      // used when the group does not control the size
    };
    struct Case {
        const char* name;
        bool vertical;
        Vec2 groupSize;
        RectOffset padding;
        float spacing;
        TextAnchor alignment;
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        std::vector<Child> children;
        // One box per child, in the order of the children: the loop below indexes this list by
        // child.
        std::vector<Box> expected;
    };
    // Left, right, top and bottom. A group of 300 by 100 keeps an inner area of 270 by 80 that
    // starts at (10, 5).
    const RectOffset pad{10, 20, 5, 15};
    const Child a{{0, 50, -1}, {0, 30, -1}, {40, 20}}, b{{0, 70, -1}, {0, 40, -1}, {60, 25}};
    // With a (50) and b (70) plus spacing 5 the content is 125 wide, which leaves 145 of the 270.
    // Centring shifts it by 72.5, to 82.5. Force-expand gives each child half of the 145, so 122.5
    // and 142.5. Weights 1 and 3 split it into 36.25 and 108.75. In the narrow row 70 lies between
    // the minimum 55 and the preferred 125, so each child gets 15/70 of the way from its minimum:
    // 20 + 30 * 15/70 = 26.43. Cells that grow around unsized children add 82.5 each, and half of
    // that, 41.25, goes on either side.
    const Case cases[] = {
        {"row at preferred sizes, upper left", false, {300, 100}, pad, 5, TextAnchor::UpperLeft, true, true, false, false,
         {a, b}, {{10, 5, 50, 30}, {65, 5, 70, 40}}},
        {"row centred both ways", false, {300, 100}, pad, 5, TextAnchor::MiddleCenter, true, true, false, false,
         {a, b}, {{82.5f, 30, 50, 30}, {137.5f, 25, 70, 40}}},
        {"row to the lower right", false, {300, 100}, pad, 5, TextAnchor::LowerRight, true, true, false, false,
         {a, b}, {{155, 55, 50, 30}, {210, 45, 70, 40}}},
        {"row force-expanded both ways", false, {300, 100}, pad, 5, TextAnchor::MiddleCenter, true, true, true, true,
         {a, b}, {{10, 5, 122.5f, 80}, {137.5f, 5, 142.5f, 80}}},
        {"row shared by flexible weights", false, {300, 100}, pad, 5, TextAnchor::UpperLeft, true, true, false, false,
         {{{0, 50, 1}, {0, 30, -1}, {}}, {{0, 70, 3}, {0, 40, -1}, {}}},
         {{10, 5, 86.25f, 30}, {101.25f, 5, 178.75f, 40}}},
        {"row too narrow: shrinks from preferred towards minimum", false, {100, 100}, pad, 5, TextAnchor::UpperLeft, true,
         true, false, false, {{{20, 50, -1}, {0, 30, -1}, {}}, {{30, 70, -1}, {0, 40, -1}, {}}},
         {{10, 5, 26.428572f, 30}, {41.428572f, 5, 38.571429f, 40}}},
        {"row not controlling sizes keeps them and centres them", false, {300, 100}, pad, 5, TextAnchor::MiddleCenter,
         false, false, false, false, {a, b}, {{92.5f, 35, 40, 20}, {137.5f, 32.5f, 60, 25}}},
        {"row expanding cells it does not size centres each child in its cell", false, {300, 100}, pad, 5,
         TextAnchor::MiddleCenter, false, false, true, false, {a, b}, {{51.25f, 35, 40, 20}, {178.75f, 32.5f, 60, 25}}},
        {"column at preferred sizes", true, {100, 300}, {5, 15, 10, 20}, 5, TextAnchor::UpperLeft, true, true, false,
         false, {{{0, 30, -1}, {0, 50, -1}, {}}, {{0, 40, -1}, {0, 70, -1}, {}}}, {{5, 10, 30, 50}, {5, 65, 40, 70}}},
        {"column force-expanded, lower centre", true, {100, 300}, {5, 15, 10, 20}, 5, TextAnchor::LowerCenter, true, true,
         true, true, {{{0, 30, -1}, {0, 50, -1}, {}}, {{0, 40, -1}, {0, 70, -1}, {}}},
         {{5, 10, 80, 122.5f}, {5, 137.5f, 80, 142.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* group = Element("Group", c.groupSize);
        // The two branches have different pointer types with no conversion between them, so one is
        // cast to the common base to give the expression a type.
        HorizontalOrVerticalLayoutGroup* g = c.vertical
                                                 ? static_cast<HorizontalOrVerticalLayoutGroup*>(group->gameObject().AddComponent<VerticalLayoutGroup>())
                                                 : group->gameObject().AddComponent<HorizontalLayoutGroup>();
        g->padding = c.padding;
        g->spacing = c.spacing;
        g->childAlignment = c.alignment;
        g->childControlWidth = c.controlWidth;
        g->childControlHeight = c.controlHeight;
        g->childForceExpandWidth = c.expandWidth;
        g->childForceExpandHeight = c.expandHeight;
        std::vector<RectTransform*> kids;
        for (const Child& child : c.children) {
            RectTransform* rt = Element("Child", group->transform(), child.ownSize);
            // Stretched over the group: a group that keeps sizes keeps the size as seen.
            if (!c.controlWidth) {
                rt->SetAnchors({0, 0}, {1, 1});
                // A stretched child is as large as its parent plus its size delta, so the delta
                // has to be the wanted size less the group's: 40 - 300 = -260 leaves a width of
                // 40. A group that took the delta for the size would place these children wrongly.
                rt->SetSizeDelta(child.ownSize - c.groupSize);
            }
            Sizes(*rt, child.w, child.h);
            kids.push_back(rt);
        }
        Frame();
        for (std::size_t i = 0; i < kids.size(); ++i)
            ExpectBox(InGroup(*group, *kids[i]), c.expected[i], "child " + std::to_string(i));
        // The group goes before the next case builds its own, so the canvas holds one group at a
        // time.
        GameObject* dead = &group->gameObject();
        DestroyImmediate(dead);
    }
}

// Nests rows in a column to show sizes travelling up and positions travelling down: the rows
// report what their children need, the column adds its own padding and spacing, the fitter takes
// that as the column's size, and the children are then placed inside it.
TEST_F(LayoutTest, GroupsReportTheirContentAndFittersSizeToIt) {
    RectTransform* list = Element("List", {10, 10});
    auto* column = list->gameObject().AddComponent<VerticalLayoutGroup>();
    column->padding = {2, 2, 2, 2};
    column->spacing = 3;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    auto* fitter = list->gameObject().AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        RectTransform* row = Element("Row", list->transform());
        auto* r = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        r->spacing = 4;
        r->childForceExpandWidth = r->childForceExpandHeight = false;
        Sizes(*Element("Icon", row->transform()), {0, 30, -1}, {0, 10, -1});
        Sizes(*Element("Name", row->transform()), {0, 50, -1}, {0, 20, -1});
        rows.push_back(row);
    }
    Frame();
    // A row needs 30 + 4 + 50 = 84 across and the taller of 10 and 20 down. The column adds its
    // padding of 2 on both sides, which makes 88.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rows[0]), 84);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*rows[0]), 20);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*list), 88);
    EXPECT_NEAR(list->size().x, 88, 1e-3f);
    EXPECT_NEAR(list->size().y, 2 + 20 + 3 + 20 + 3 + 20 + 2, 1e-3f);
    // The third row starts below the top padding, two rows and two gaps: 2 + 20 + 3 + 20 + 3 = 48.
    ExpectBox(InGroup(*list, *rows[2]), {2, 48, 84, 20}, "third row");
    // A nested group lays out inside the size its parent gave it.
    ExpectBox(InGroup(*rows[2], *rows[2]->transform().GetChild(1)->gameObject().GetComponent<RectTransform>()),
              {34, 0, 50, 20}, "name in the third row");

    // Inactive children and ones left out take no room; the one left out keeps its place.
    rows[0]->gameObject().SetActive(false);
    auto* ignore = rows[2]->gameObject().AddComponent<LayoutElement>();
    ignore->ignoreLayout = true;
    // Read before the frame, so that the comparison after it shows whether the pass wrote to the
    // row that is left out.
    const Vec2 leftOutAt = rows[2]->anchoredPosition();
    Frame();
    // One row still counts, so the height is one row and the padding, with no gap left over from
    // the other two.
    EXPECT_NEAR(list->size().y, 2 + 20 + 2, 1e-3f);
    ExpectBox(InGroup(*list, *rows[1]), {2, 2, 84, 20}, "second row moved up");
    EXPECT_EQ(rows[2]->anchoredPosition(), leftOutAt);

    // A fitter on an element its parent group sizes would fight the group: it stands back.
    LogCapture log;
    // The children's minimum widths are 0, so a fitter that did act on MinSize would leave the row
    // far narrower than 84. Two frames run to show that the warning is given once and not again on
    // each pass.
    auto* rowFitter = rows[1]->gameObject().AddComponent<ContentSizeFitter>();
    rowFitter->horizontalFit = ContentSizeFitter::FitMode::MinSize;
    Frame();
    Frame();
    EXPECT_NEAR(rows[1]->size().x, 84, 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Compares what a label measures with what a layout element on the same object asks for. The
// getters are called without a frame in between, so they must work the sizes out from the current
// settings.
TEST_F(LayoutTest, LabelsAndLayoutElementsDecidePreferredSizesByPriority) {
    auto makeLabel = [this](const char* text) {
        RectTransform* rt = Element("Label");
        auto* label = rt->gameObject().AddComponent<Engine::Text>();
        label->SetFontSize(20);
        label->SetText(text);
        return label;
    };
    Engine::Text* label = makeLabel("Hidden objects");
    RectTransform* rt = label->GetComponent<RectTransform>();
    const float textWidth = LayoutUtility::MeasureText(*label, label->text()).x;
    ASSERT_GT(textWidth, 60) << "the default font measures";
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(*rt), textWidth, 1e-3f) << "unwrapped, whatever the rectangle's width";
    label->SetText("Hidden objects everywhere");
    EXPECT_GT(LayoutUtility::GetPreferredWidth(*rt), textWidth) << "a longer text is wider";
    label->SetText("Hidden objects");

    struct Case {
        const char* name;
        int priority;
        float minWidth, preferredWidth;
        float expectMin, expectPreferred;
    };
    // A higher priority wins even with a smaller value, so 10 at priority 1 beats the label's
    // text. At equal priority the larger value is taken. In the last row the element sets no
    // preferred width, so the label's is used and then raised to the minimum of 300. The rows need
    // a text between 10 and 300 wide; the assertion above, over 60, covers the lower end.
    const Case cases[] = {
        {"a wider preferred width at priority 1", 1, -1, 400, 0, 400},
        {"a narrower preferred width at priority 1 still wins", 1, -1, 10, 0, 10},
        {"at the label's priority the larger value wins (label)", 0, -1, 10, 0, textWidth},
        {"at the label's priority the larger value wins (element)", 0, -1, 400, 0, 400},
        {"a minimum above the preferred size raises it", 1, 300, -1, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* e = makeLabel("Hidden objects")->GetComponent<RectTransform>();
        auto* element = e->gameObject().AddComponent<LayoutElement>();
        element->layoutPriority = c.priority;
        element->minWidth = c.minWidth;
        element->preferredWidth = c.preferredWidth;
        EXPECT_NEAR(LayoutUtility::GetMinWidth(*e), c.expectMin, 1e-3f);
        EXPECT_NEAR(LayoutUtility::GetPreferredWidth(*e), c.expectPreferred, 1e-3f);
        element->SetEnabled(false);  // a disabled element has no say
        EXPECT_NEAR(LayoutUtility::GetPreferredWidth(*e), textWidth, 1e-3f);
    }

    // A wrapping label fitted in height grows a line at a time as its width shrinks.
    rt->SetSizeDelta({2 * textWidth + 20, 10});
    auto* fitter = rt->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    label->SetText("Hidden objects Hidden objects");
    Frame();
    const float oneLine = rt->size().y;
    EXPECT_NEAR(oneLine, LayoutUtility::MeasureText(*label, "Hidden objects").y, 1.0f);
    // One copy fits in this width and two do not, so the text breaks at the middle space. The
    // height handed back is the one the fitter set; the next frame has to raise it.
    rt->SetSizeDelta({textWidth + 10, rt->sizeDelta().y});
    // Two lines are about twice the height of one. The bound of 1.5 tells them from one line
    // without relying on the font's exact line spacing.
    Frame();
    EXPECT_GT(rt->size().y, 1.5f * oneLine) << "two lines";
}

// ---- grid ----

TEST_F(LayoutTest, GridFillsCellsByConstraintCornerAndAxis) {
    using G = GridLayoutGroup;
    struct Case {
        const char* name;
        G::Constraint constraint;
        int count;
        G::Corner corner;
        G::StartAxis axis;
        TextAnchor alignment;
        std::vector<Vec2> expected;  // left, top of children 0, 1, 3, 4
    };
    // Three cells and two gaps take 320 of the 330, so the flexible grid has three columns and
    // child 3 starts the second row; its count of 2 plays no part. Two fixed rows for five
    // children also need three columns. Filled down, child 1 goes under child 0 and child 4 starts
    // the third column. From the lower right, child 0 is at (110, 110) in a block of 210 by 160
    // that itself stays at the upper left. Centring moves that block by (330 - 210) / 2 = 60 and
    // (330 - 160) / 2 = 85.
    const Case cases[] = {
        {"flexible: as many columns as fit", G::Constraint::Flexible, 2, G::Corner::UpperLeft, G::StartAxis::Horizontal,
         TextAnchor::UpperLeft, {{0, 0}, {110, 0}, {0, 55}, {110, 55}}},
        {"two fixed columns", G::Constraint::FixedColumnCount, 2, G::Corner::UpperLeft, G::StartAxis::Horizontal,
         TextAnchor::UpperLeft, {{0, 0}, {110, 0}, {110, 55}, {0, 110}}},
        {"two fixed rows, filled across", G::Constraint::FixedRowCount, 2, G::Corner::UpperLeft, G::StartAxis::Horizontal,
         TextAnchor::UpperLeft, {{0, 0}, {110, 0}, {0, 55}, {110, 55}}},
        {"two fixed rows, filled down", G::Constraint::FixedRowCount, 2, G::Corner::UpperLeft, G::StartAxis::Vertical,
         TextAnchor::UpperLeft, {{0, 0}, {0, 55}, {110, 55}, {220, 0}}},
        {"two columns from the lower right", G::Constraint::FixedColumnCount, 2, G::Corner::LowerRight,
         G::StartAxis::Horizontal, TextAnchor::UpperLeft, {{110, 110}, {0, 110}, {0, 55}, {110, 0}}},
        {"two columns centred", G::Constraint::FixedColumnCount, 2, G::Corner::UpperLeft, G::StartAxis::Horizontal,
         TextAnchor::MiddleCenter, {{60, 85}, {170, 85}, {170, 140}, {60, 195}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* group = Element("Grid", {330, 330});
        auto* grid = group->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->childAlignment = c.alignment;
        std::vector<RectTransform*> kids;
        // The cells start at 7 by 7, so the 100 by 50 checked below can only come from the grid's
        // cellSize.
        for (int i = 0; i < 5; ++i) kids.push_back(Element("Cell", group->transform(), {7, 7}));
        Frame();
        const int checked[] = {0, 1, 3, 4};
        for (int k = 0; k < 4; ++k) {
            const Vec2 want = c.expected[static_cast<std::size_t>(k)];
            ExpectBox(InGroup(*group, *kids[static_cast<std::size_t>(checked[k])]), {want.x, want.y, 100, 50},
                      "child " + std::to_string(checked[k]));
        }
        DestroyImmediate(&group->gameObject());
    }

    // Its preferred size follows the constraint: two columns of five cells are three rows.
    RectTransform* group = Element("Grid", {330, 330});
    auto* grid = group->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding = {1, 2, 3, 4};
    // The constraint count is left at its default, which has to be 2 for the width below: two
    // cells and a gap are 210, plus 1 + 2 of padding. Three rows and two gaps are 160, plus 3 + 4
    // of padding.
    grid->constraint = G::Constraint::FixedColumnCount;
    for (int i = 0; i < 5; ++i) Element("Cell", group->transform());
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*group), 3 + 210);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*group), 7 + 160);
}

// ---- the pass ----

TEST_F(LayoutTest, LayoutIsInPlaceForRaycastsAndASettledLayoutWritesNothing) {
    RectTransform* row = Element("Row", {400, 100});
    auto* g = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    g->childForceExpandWidth = false;
    RectTransform* first = Element("First", row->transform());
    RectTransform* second = Element("Second", row->transform());
    Sizes(*first, {0, 100, -1}, {0, 100, -1});
    LayoutElement* secondSizes = Sizes(*second, {0, 60, -1}, {0, 100, -1});
    // Gives the raycast something to hit; the first child has no graphic.
    second->gameObject().AddComponent<Image>();
    Frame();

    // The row spans x 440..840 on the 1280-wide canvas: the second child is at 540..600.
    auto hits = EventSystem::Current().RaycastAll({570, 360});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject.Get(), &second->gameObject());

    int notices = 0;
    auto sub = second->onSizeChanged.Subscribe([&] { ++notices; });
    // One more frame runs before the count is read, so that anything still outstanding from the
    // setup is not taken for a change made by a settled layout.
    Frame();
    const auto changes = Transform::ChangeCount();
    Frame();
    Frame();
    EXPECT_EQ(Transform::ChangeCount(), changes) << "nothing moved";
    EXPECT_EQ(notices, 0);

    secondSizes->preferredWidth = 80;
    Frame();
    EXPECT_NEAR(second->size().x, 80, 1e-3f);
    // The new width is written once. Two notices would mean that the pass had set the size in more
    // than one step.
    EXPECT_EQ(notices, 1);
    // Rebuilding on demand gives the same answer at once.
    secondSizes->preferredWidth = 90;
    // No frame runs here: the width must be right as soon as the call returns.
    LayoutUtility::ForceRebuildLayoutImmediate(*row);
    EXPECT_NEAR(second->size().x, 90, 1e-3f);
}

// ---- when the pass runs ----

// Runs a change in its Update, once: the change is made inside a frame, as game code makes it.
class ChangeInUpdate : public Component {
public:
    std::function<void()> change;
    void Update() override {
        // The function is taken out and the member emptied before the call, so later frames find
        // nothing to run. An empty member makes the update do nothing, which is how the settled
        // frames are counted.
        if (auto f = std::exchange(change, nullptr)) f();
    }
};

// For each kind of change, builds a settled column, makes the change inside a frame and checks
// both the result and the number of passes. A change that does not mark the layout dirty fails on
// the size; one that marks it again and again fails on the count.
TEST_F(LayoutTest, ThePassRunsOnlyAfterAChangeAndInTheFrameOfIt) {
    // A column that fits its height to two boxes and a label, stretched across the canvas.
    struct Column {
        RectTransform *column, *a, *b;
        VerticalLayoutGroup* group;
        ContentSizeFitter* fitter;
        LayoutElement* aSizes;
        Text* label;
        float labelHeight;
    };
    // Captures this and not the canvas, so each call builds under the canvas_ of that moment. The
    // column's anchors span the canvas, so its size delta of 0 means full width, and children are
    // 1280 wide. Force-expand is off for the height, which leaves the fitter a height of 40 + 60 +
    // the label.
    auto build = [this] {
        Column c{};
        c.column = Element("Column", {0, 100});
        c.column->SetAnchors({0, 0.5f}, {1, 0.5f});
        c.group = c.column->gameObject().AddComponent<VerticalLayoutGroup>();
        c.group->childForceExpandHeight = false;
        c.fitter = c.column->gameObject().AddComponent<ContentSizeFitter>();
        c.fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        c.a = Element("A", c.column->transform());
        c.aSizes = Sizes(*c.a, {0, 200, -1}, {0, 40, -1});
        c.b = Element("B", c.column->transform());
        Sizes(*c.b, {0, 300, -1}, {0, 60, -1});
        RectTransform* text = Element("Label", c.column->transform());
        c.label = text->gameObject().AddComponent<Text>();
        c.label->SetWrap(false);
        c.label->SetText("One");
        c.labelHeight = LayoutUtility::MeasureText(*c.label, "One").y;
        return c;
    };
    auto top = [](const Column& c, const RectTransform& child) { return InGroup(*c.column, child).top; };

    struct Case {
        const char* name;
        std::function<void(Column&)> change;
        std::function<void(const Column&)> expect;
    };
    // The expected heights start from 100 plus the label. A goes from 40 to 70 and makes it 130; a
    // spacing of 10 falls in two gaps and makes it 120; a new child of 25 makes it 125; without B
    // it is 40. Fitting the width takes the widest child, B at 300. Anchors from a quarter to
    // three quarters of 1280 leave 640.
    const Case cases[] = {
        {"the label's text",
         [](Column& c) { c.label->SetText("One\nTwo"); },
         [](const Column& c) {
             EXPECT_NEAR(c.column->size().y, 100 + LayoutUtility::MeasureText(*c.label, "One\nTwo").y, 1e-3f);
         }},
        {"a layout element's field",
         [](Column& c) { c.aSizes->preferredHeight = 70; },
         [](const Column& c) { EXPECT_NEAR(c.column->size().y, 130 + c.labelHeight, 1e-3f); }},
        {"the group's spacing",
         [](Column& c) { c.group->spacing = 10; },
         [](const Column& c) { EXPECT_NEAR(c.column->size().y, 120 + c.labelHeight, 1e-3f); }},
        {"the fitter's mode",
         [](Column& c) { c.fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize; },
         [](const Column& c) { EXPECT_NEAR(c.column->size().x, 300, 1e-3f); }},
        {"a child added",
         [this](Column& c) { Sizes(*Element("C", c.column->transform()), {0, 10, -1}, {0, 25, -1}); },
         [](const Column& c) { EXPECT_NEAR(c.column->size().y, 125 + c.labelHeight, 1e-3f); }},
        {"a child switched off",
         [](Column& c) { c.b->gameObject().SetActive(false); },
         [](const Column& c) { EXPECT_NEAR(c.column->size().y, 40 + c.labelHeight, 1e-3f); }},
        {"the children reordered",
         [](Column& c) { c.b->transform().SetAsFirstSibling(); },
         [top](const Column& c) {
             // B is 60 high and now comes first, so A starts at 60. Before the change A was at 0
             // and B at 40.
             EXPECT_NEAR(top(c, *c.b), 0, 1e-3f);
             EXPECT_NEAR(top(c, *c.a), 60, 1e-3f);
         }},
        {"the column's rectangle",
         [](Column& c) { c.column->SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f}); },
         [](const Column& c) { EXPECT_NEAR(c.a->size().x, 640, 1e-3f); }},
        {"the screen's size",
         [](Column&) { Screen::SetFallbackSize(1000, 600); },
         [](const Column& c) { EXPECT_NEAR(c.a->size().x, 1000, 1e-3f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The old world is destroyed before the new one is made. Assigning over it would build the
        // second world while the first still existed. canvas_ went with the old world and has to
        // be made again before build uses it.
        world_.reset();
        // The case that resizes the screen leaves its size behind, as it is not part of the world;
        // each case has to begin at 1280 by 720.
        Screen::SetFallbackSize(1280, 720);
        world_ = std::make_unique<World>();
        canvas_ = GameObject::Create("Canvas")->AddComponent<Canvas>();
        Column c = build();
        auto* changer = GameObject::Create("Changer")->AddComponent<ChangeInUpdate>();
        Frame();
        ASSERT_NEAR(c.column->size().y, 100 + c.labelHeight, 1e-3f);
        ASSERT_NEAR(c.a->size().x, 1280, 1e-3f);

        // Settled: neither the frames nor the renderer's own call before drawing lay out again.
        int notices = 0;
        auto sub = c.column->onSizeChanged.Subscribe([&] { ++notices; });
        // The count keeps rising as worlds come and go, so the checks compare with this value and
        // not with zero.
        const auto settled = LayoutUtility::DirtyLayoutPasses();
        for (int i = 0; i < 3; ++i) Frame();
        RenderSystem::Current().UpdateLayout();
        EXPECT_EQ(LayoutUtility::DirtyLayoutPasses(), settled);
        EXPECT_EQ(notices, 0);

        // A change made in a frame's update is laid out in that frame, by one pass.
        changer->change = [&] { k.change(c); };
        Frame();
        k.expect(c);
        EXPECT_EQ(LayoutUtility::DirtyLayoutPasses(), settled + 1);
        Frame();
        EXPECT_EQ(LayoutUtility::DirtyLayoutPasses(), settled + 1) << "and then it is settled again";
    }
    Screen::SetFallbackSize(1280, 720);
}

// ---- aspect ratio ----

TEST_F(LayoutTest, AspectRatioFitterKeepsProportionsAtEveryWindowShape) {
    using Mode = AspectRatioFitter::AspectMode;
    struct Case {
        Mode mode;
        Vec2 own, parent, want;
    };
    // All rows use a ratio of 2, width over height. Enveloping takes the larger of the two
    // candidates: in 1280 by 720 the full width would give a height of 640, too low to cover, so
    // the height decides and 720 gives 1440. Fitting takes the smaller one, 1280 by 640. The modes
    // where one side controls the other read the element's own size and ignore the parent's.
    const std::vector<Case> cases = {
        {Mode::EnvelopeParent, {1, 1}, {1280, 720}, {1440, 720}},   // 2:1 art covers 16:9 by its height
        {Mode::EnvelopeParent, {1, 1}, {720, 1280}, {2560, 1280}},  // portrait: cropped at the sides
        {Mode::EnvelopeParent, {1, 1}, {2000, 500}, {2000, 1000}},  // very wide: cropped top and bottom
        {Mode::FitInParent, {1, 1}, {1280, 720}, {1280, 640}},
        {Mode::FitInParent, {1, 1}, {720, 1280}, {720, 360}},
        {Mode::WidthControlsHeight, {300, 10}, {1280, 720}, {300, 150}},
        {Mode::HeightControlsWidth, {10, 300}, {1280, 720}, {600, 300}},
        {Mode::None, {30, 40}, {1280, 720}, {30, 40}},
        {Mode::EnvelopeParent, {30, 40}, {0, 0}, {30, 40}},  // no parent size yet: left alone
    };
    for (const Case& c : cases) {
        const Vec2 got = AspectRatioFitter::FittedSize(c.mode, 2, c.own, c.parent);
        EXPECT_NEAR(got.x, c.want.x, 1e-3f) << static_cast<int>(c.mode) << " in " << c.parent.x << "x" << c.parent.y;
        EXPECT_NEAR(got.y, c.want.y, 1e-3f) << static_cast<int>(c.mode) << " in " << c.parent.x << "x" << c.parent.y;
    }

    // In the layout pass: a backdrop covers the canvas, centred, and refits when the window turns.
    RectTransform* backdrop = Element("Backdrop", {10, 10});
    auto* fitter = backdrop->gameObject().AddComponent<AspectRatioFitter>();
    fitter->aspectMode = Mode::EnvelopeParent;
    fitter->aspectRatio = 2;
    Frame();
    // The backdrop is wider than the canvas by 160, so a centre at 640 means that 80 hang over on
    // each side.
    EXPECT_NEAR(backdrop->size().x, 1440, 1e-3f);
    EXPECT_NEAR(backdrop->size().y, 720, 1e-3f);
    EXPECT_NEAR(backdrop->WorldRect().Center().x, 640, 1e-3f);
    // Nothing on the fitter changes here, so the new size can only come from the canvas having a
    // new shape.
    Screen::SetFallbackSize(720, 1280);
    Frame();
    EXPECT_NEAR(backdrop->size().x, 2560, 1e-3f);
    EXPECT_NEAR(backdrop->size().y, 1280, 1e-3f);
    EXPECT_NEAR(backdrop->WorldRect().Center().y, 640, 1e-3f);
    Screen::SetFallbackSize(1280, 720);
}

}  // namespace
