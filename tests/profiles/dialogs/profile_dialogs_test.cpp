// The three profile-shape dialogs with the real engine: what they load, what
// Preview writes, what Restore and Cancel put back (profile, parameters,
// name and offset), a new shape's Cancel, the sweep's route read back before
// it is stored, and the section editor's round trip through the dialog.

#include "profile_dialog_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "modal_dialog_answer.h"
#include "profiles/profile_picture.h"
#include "profiles/section_editor_form.h"
#include "shapes/section_type_frame.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace sora::test {
namespace {

using ProfileDialogs = ProfileDialogFixture;

// Runs the revolution, extrusion and sweep dialogs against the real engine and compares each
// shape's record, written out as text, before and after the buttons are used. Opening a dialog
// copies the shape's profile into arrays shared with the section editor, plus a saved copy. Edits
// stay in the controls and arrays until Preview or OK writes them, and Cancel returns to the saved
// values. The parameterized tests put the three types through the same steps, while the others
// cover new shapes, the sweep's route, the section editor and refused profiles.
struct OpeningCase {
    int shapeType;
    const char *caption;
    const char *sizeLabels[3];
};

TEST_F(ProfileDialogs, EachTypeOpensItsDialogWithTheProfileOfItsShape)
{
    const OpeningCase cases[] = {
        {6, "回転体プロパティ", {"X直径", "Y直径", "高さ"}},
        {7, "押し出しプロパティ", {"幅", "奥行", "高さ"}},
        {8, "掃引体プロパティ", {"幅", "奥行", "高さ"}},
    };
    for (const OpeningCase &c : cases) {
        SCOPED_TRACE(c.shapeType);
        EXPECT_TRUE(opener.hasDialog(c.shapeType));
        const int shape = shapeOfType(c.shapeType);
        auto &d = open<ProfileShapeDialog>(shape, c.shapeType);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(d.sizeLabel(axis).text(), QString::fromUtf8(c.sizeLabels[axis]));
        EXPECT_EQ(d.editButton().text(), QStringLiteral("断面編集"));
        EXPECT_EQ(context.state.g_OpenShapeDialogType, c.shapeType);
        // The program state is 5 while a dialog is open. The tests below expect 4 once it has
        // closed over an existing shape, and 1 after the Cancel of a new one.
        EXPECT_EQ(context.g_ProgramState, 5);
        // The shared arrays hold the shape's profile, and its saved copy.
        const std::vector<ProfilePoint> &profile = c.shapeType == 6 ? kRevolveProfile : kSquare;
        const std::vector<int> &flags = c.shapeType == 6 ? kRevolveFlags : kSquareFlags;
        EXPECT_EQ(profileText(arrays.g_ProfileCount, arrays.g_ProfilePoints, arrays.g_ProfileFlags),
                  profileText(4, profile, flags));
        EXPECT_EQ(arrays.g_SavedProfileCount, 4);
        // The saved copy is separate from the working arrays, which is what lets Restore and
        // Cancel undo edits made in place.
        EXPECT_EQ(profileText(arrays.g_SavedProfileCount, arrays.g_SavedProfilePoints, arrays.g_SavedProfileFlags),
                  profileText(4, profile, flags));
        // The fixture stores section 1 for the extrusion and 0 for the other two.
        EXPECT_EQ(d.sectionFrame().value(), c.shapeType == 7 ? 1 : 0);
        if (c.shapeType == 8) {
            EXPECT_EQ(routeText(arrays.g_RouteCount, arrays.g_RoutePoints, arrays.g_RouteFlags),
                      routeText(3, kRoute, kRouteFlags));
        }
        // Closes this dialog before the next case opens its own; -1 then means that no shape
        // dialog is open.
        d.buttons().cancelButton()->click();
        EXPECT_EQ(context.state.g_OpenShapeDialogType, -1);
    }
    EXPECT_FALSE(opener.hasDialog(11));
}

// ---------------------------------------------------------------- Preview, Restore, Cancel

struct EditCase {
    const char *name;
    int shapeType;
    /// The user's edits of the type's controls.
    std::function<void(ProfileShapeDialog &)> edit;
    /// The record's values before " | " after Preview (the profile follows).
    const char *previewedValues;
};
// Lets the test framework print a failing parameter by its name instead of as raw bytes.
std::ostream &operator<<(std::ostream &os, const EditCase &c) { return os << c.name; }

// editProfile changes the shared arrays and editedProfile builds the expected text from the
// fixture's constants. Both spell out the same points, so a change to one needs the same change in
// the other.
class ProfileDialogOutcome : public ProfileDialogFixture, public testing::WithParamInterface<EditCase> {
protected:
    /// What the section editor would leave: point 1 moved, a fifth point.
    void editProfile()
    {
        arrays.g_ProfilePoints[1] = {0.45f, -0.4f};
        arrays.g_ProfileCount = 5;
        // The opened profile has points 0 to 3, so the arrays are sized to five before index 4 is
        // written. All values are absolute, so a second call gives the same profile.
        arrays.resizeProfile(5);
        arrays.g_ProfilePoints[4] = {-0.1f, 0.2f};
        arrays.g_ProfileFlags[4] = 1;
    }
    QString editedProfile(int shapeType) const
    {
        // Copies, so the fixture's constants stay as they are. Point 1 keeps its flag and the
        // fifth point gets flag 1, as in editProfile.
        std::vector<ProfilePoint> points = shapeType == 6 ? kRevolveProfile : kSquare;
        std::vector<int> flags = shapeType == 6 ? kRevolveFlags : kSquareFlags;
        points[1] = {0.45f, -0.4f};
        points.push_back({-0.1f, 0.2f});
        flags.push_back(1);
        return profileText(5, points, flags);
    }
    QString previewed(const EditCase &c) const
    {
        // For the extrusion this gives "0 | " and the five points. For the sweep it gives "1 | ",
        // the route, " | " and the points, with the route unchanged because no edit case touches
        // it.
        QString values = QString::fromUtf8(c.previewedValues);
        if (c.shapeType == 8)
            values += QStringLiteral(" | ") + routeText(3, kRoute, kRouteFlags);
        return values + QStringLiteral(" | ") + editedProfile(c.shapeType);
    }
};

TEST_P(ProfileDialogOutcome, PreviewWritesTheShapeAndCancelPutsTheOpeningBack)
{
    const EditCase &c = GetParam();
    const int shape = shapeOfType(c.shapeType);
    const QString opening = recordOf(shape);
    // The record holds only the type's parameters and profile, so name and offset are compared
    // through this state.
    const ShapeState before = stateOf(shape);
    auto &d = open<ProfileShapeDialog>(shape, c.shapeType);
    type(d.nameBox(), QStringLiteral("改名"));
    type(d.locateBox(0), QStringLiteral("250"));
    c.edit(d);
    editProfile();
    EXPECT_EQ(recordOf(shape), opening) << "nothing reaches the shape before Preview";

    d.buttons().previewButton()->click();
    EXPECT_EQ(recordOf(shape), previewed(c));
    EXPECT_EQ(stateOf(shape).name, QStringLiteral("改名"));
    EXPECT_FLOAT_EQ(stateOf(shape).position.x, 250);
    // A refused profile is reported by a message, so an empty list means that the write was
    // accepted.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();

    // Preview keeps the saved copies: Cancel goes back to the opening.
    c.edit(d);
    editProfile();
    d.buttons().previewButton()->click();
    d.buttons().cancelButton()->click();
    EXPECT_EQ(recordOf(shape), opening);
    EXPECT_EQ(stateOf(shape), before);
    // The shared arrays have to return to four points as well, not only the engine's record.
    EXPECT_EQ(arrays.g_ProfileCount, 4);
    EXPECT_EQ(context.state.g_OpenShapeDialogType, -1);
    EXPECT_EQ(context.g_ProgramState, 4);
}

TEST_P(ProfileDialogOutcome, RestoreShowsTheOpeningAndOnlyTheSweepWritesItAtOnce)
{
    const EditCase &c = GetParam();
    const int shape = shapeOfType(c.shapeType);
    const QString opening = recordOf(shape);
    const QString name = stateOf(shape).name;
    auto &d = open<ProfileShapeDialog>(shape, c.shapeType);
    c.edit(d);
    editProfile();
    d.buttons().previewButton()->click();
    // Typed after Preview, so only the name box holds it and Restore has to bring the opening name
    // back there.
    type(d.nameBox(), QStringLiteral("改名"));

    d.buttons().restoreButton()->click();
    EXPECT_EQ(d.nameBox().text(), name);
    EXPECT_EQ(arrays.g_ProfileCount, 4) << "the profile of the opening, flags included";
    EXPECT_EQ(profileText(4, arrays.g_ProfilePoints, arrays.g_ProfileFlags),
              profileText(4, c.shapeType == 6 ? kRevolveProfile : kSquare,
                          c.shapeType == 6 ? kRevolveFlags : kSquareFlags));
    // For the revolution and the extrusion the engine still holds the previewed values at this
    // point; the sweep already has its opening record back.
    if (c.shapeType == 8) {
        EXPECT_EQ(recordOf(shape), opening) << "the sweep's Restore writes the engine";
    } else {
        EXPECT_EQ(recordOf(shape), previewed(c)) << "Restore changes the controls only";
    }

    // OK writes what the controls show. For the revolution and the extrusion this is the step that
    // brings the opening record back to the engine.
    d.buttons().okButton()->click();
    EXPECT_EQ(recordOf(shape), opening) << "the controls showed the opening values";
    EXPECT_EQ(opener.openDialog(), nullptr);
}

TEST_P(ProfileDialogOutcome, OkKeepsWhatWasEdited)
{
    const EditCase &c = GetParam();
    const int shape = shapeOfType(c.shapeType);
    auto &d = open<ProfileShapeDialog>(shape, c.shapeType);
    c.edit(d);
    editProfile();
    // Pressed without a Preview before it, so OK has to write the edits on its own.
    d.buttons().okButton()->click();
    EXPECT_EQ(recordOf(shape), previewed(c));
    EXPECT_EQ(context.state.g_OpenShapeDialogType, -1);
    EXPECT_EQ(context.g_ProgramState, 4);
}

// The cast holds because only the case of type 6 uses this function, and the fixture registers a
// RevolveDialog for that type. Its values appear in the record as "12 -45 45 1 1": divisions,
// start, end, smoothing, section.
void editRevolve(ProfileShapeDialog &dialog)
{
    auto &d = static_cast<RevolveDialog &>(dialog);
    ProfileDialogFixture::type(d.divisionsBox(), QStringLiteral("12"));
    ProfileDialogFixture::type(d.angleBox(0), QStringLiteral("-45"));
    ProfileDialogFixture::type(d.angleBox(1), QStringLiteral("45"));
    d.smoothingOption(1).click();
    d.sectionFrame().option(1).click();
}

// The option's index is also the section value that ends up in the record.
void chooseSection(ProfileShapeDialog &d, int index) { d.sectionFrame().option(index).click(); }

// Each case turns the section away from what the fixture stored: the revolution and the sweep go
// from 0 to 1, the extrusion from 1 to 0. The last argument supplies the test names, which have to
// be plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Types, ProfileDialogOutcome,
    testing::Values(EditCase{"Revolution", 6, &editRevolve, "12 -45 45 1 1"},
                    EditCase{"Extrusion", 7, [](ProfileShapeDialog &d) { chooseSection(d, 0); }, "0"},
                    EditCase{"Sweep", 8, [](ProfileShapeDialog &d) { chooseSection(d, 1); }, "1"}),
    [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a new shape

TEST_F(ProfileDialogs, CancelOfANewShapeDeletesItAndTheGroupOnlyWhenTheCreationMadeIt)
{
    // The last two cases differ only in groupMade, yet only the group made by the creation goes
    // away. Being empty is not enough for a group to be deleted.
    struct Case {
        const char *name;
        bool ownGroup;  ///< the shape alone in a group of its own part
        bool groupMade; ///< the creation made that group
        bool groupStays;
    };
    const Case cases[] = {
        {"InAGroupWithOtherShapes", false, false, true},
        {"AloneInTheGroupItsCreationMade", true, true, false},
        {"AloneInAnEmptyGroupThatWasThere", true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without its own group the new shape joins the fixture's group, which already holds other
        // shapes.
        int owner = part, inGroup = group;
        if (c.ownGroup) {
            owner = Qvi_CreateChildParts(0);
            inGroup = Qvi_CreateModel();
            Qvi_AddModel(owner, inGroup);
        }
        // Taken before the shape is created, so it is also the count expected after Cancel: 0 for
        // the empty group that was there.
        const int before = Qvi_GetShapeNum(inGroup);
        const int shape = Qvi_CreateShape(inGroup, 6);
        ASSERT_GE(shape, 0);
        // The opener is called directly here, so the test sets the selection itself before the
        // dialog opens.
        context.state.g_SelectedModel = inGroup;
        context.state.g_SelectedShape = shape;
        context.state.g_SelectedShapeType = 6;
        Qvi_SelectShape(inGroup, shape);
        opener.open(inGroup, shape, 6);
        ASSERT_NE(opener.openDialog(), nullptr);
        // As the creation of a profile shape shows its dialog: the shape is new.
        context.state.g_ShapeIsNew = 1;
        // Records the group, the shape, the shape count after the creation and whether the group
        // was made with it. Alone in its group, the shape gives a count of 1.
        context.state.g_CreatedShape = {inGroup, shape, Qvi_GetShapeNum(inGroup), c.groupMade};
        opener.openDialog()->buttons().cancelButton()->click();

        // An index of -1 means that the part no longer has a group. The shape count is read only
        // when the group stays, since its number is otherwise no longer valid.
        EXPECT_EQ(Qvi_GetPartsModelIndex(owner) != -1, c.groupStays);
        if (c.groupStays) {
            EXPECT_EQ(Qvi_GetShapeNum(inGroup), before);
        }
        EXPECT_EQ(context.state.g_SelectedShape, -1);
        // With its shape deleted the program goes to state 1, not to the 4 that follows the Cancel
        // of an existing shape.
        EXPECT_EQ(context.g_ProgramState, 1);
        EXPECT_EQ(context.state.g_OpenShapeDialogType, -1);
    }
}

// ---------------------------------------------------------------- the sweep's route

TEST_F(ProfileDialogs, SweepStoresTheRouteTheEngineHoldsAndRefreshesAllPanes)
{
    auto &d = open<SweepDialog>(sweep, 8);
    // The route point dialog writes the route to the engine on its own; the
    // arrays may hold an older copy.
    const std::vector<Vector3> written{{0, 0, -0.5f}, {0.2f, 0.1f, 0}, {0, 0, 0.5f}};
    const std::vector<int> writtenFlags{0, 0, 1};
    // Written after the dialog has loaded its arrays, so the engine now holds a newer route than
    // the dialog does.
    ASSERT_EQ(Qvi_SetSweepPoint(group, sweep, 3, written, writtenFlags), 0);
    // Makes the stale copy easy to recognise: 9,9,9 would appear in the record if Preview stored
    // the arrays without reading the route back first.
    arrays.g_RoutePoints[1] = {9, 9, 9};

    chooseSection(d, 1);
    // Both logs are emptied so that the checks below see only what Preview causes.
    program.changes.clear();
    calls.clear();
    d.buttons().previewButton()->click();
    EXPECT_EQ(recordOf(sweep), QStringLiteral("1 | ") + routeText(3, written, writtenFlags) + QStringLiteral(" | ")
                                   + profileText(4, kSquare, kSquareFlags));
    // Preview announces exactly one change, and RefreshPanes must not be recorded as well.
    EXPECT_EQ(program.changes, std::vector<int>{5});
    EXPECT_FALSE(calls.contains(QStringLiteral("RefreshPanes")));

    // Cancel puts the route of the opening back.
    d.buttons().cancelButton()->click();
    // The route written behind the dialog's back goes too: Cancel restores the opening route and
    // section 0.
    EXPECT_EQ(recordOf(sweep), QStringLiteral("0 | ") + routeText(3, kRoute, kRouteFlags) + QStringLiteral(" | ")
                                   + profileText(4, kSquare, kSquareFlags));
}

TEST_F(ProfileDialogs, TheRouteButtonHandsTheRouteToThePanes)
{
    auto &d = open<SweepDialog>(sweep, 8);
    EXPECT_EQ(d.routeButton().text(), QStringLiteral("経路編集"));
    d.routeButton().click();
    // The fixture's route hook records this name, so finding it shows that the button runs the
    // hook given to the dialog.
    EXPECT_TRUE(calls.contains(QStringLiteral("RouteCmd_Click")));
    d.buttons().cancelButton()->click();
}

// ---------------------------------------------------------------- the section editor

TEST_F(ProfileDialogs, TheEditedProfileReachesTheShapeAtTheNextPreview)
{
    auto &d = open<PullDialog>(pull, 7);
    const QString opening = recordOf(pull);
    // Queued before EditCmd_Click, which opens the editor and returns after it has closed.
    answerNextDialog<SectionEditorForm>([this](SectionEditorForm &editor) {
        // What the editor's OK leaves: a profile twice as large.
        for (int i = 0; i < arrays.g_ProfileCount; ++i) {
            // Editor and dialog share these arrays, so changing them in place is all the editor
            // has to do to hand over its result.
            arrays.g_ProfilePoints[std::size_t(i)].x *= 2;
            arrays.g_ProfilePoints[std::size_t(i)].y *= 2;
        }
        editor.accept();
    });
    d.EditCmd_Click();
    EXPECT_EQ(recordOf(pull), opening) << "the dialog writes the profile at Preview or OK only";
    // Doubling moves the square's corners from 0.5 to 1, so an extent of 1.2 keeps them inside the
    // picture with a margin.
    EXPECT_FLOAT_EQ(d.profilePicture().halfExtent(), 1.2f) << "the picture shows the edited profile";
    // An edit made in the section editor counts as a change of the dialog, so there is something
    // to restore.
    EXPECT_TRUE(d.buttons().restoreButton()->isEnabled());

    d.buttons().previewButton()->click();
    std::vector<ProfilePoint> doubled = kSquare;
    for (ProfilePoint &p : doubled)
        p = {p.x * 2, p.y * 2};
    // Section 1 is the fixture's value; only the profile was edited.
    EXPECT_EQ(recordOf(pull), QStringLiteral("1 | ") + profileText(4, doubled, kSquareFlags));
    d.buttons().cancelButton()->click();
    EXPECT_EQ(recordOf(pull), opening);
}

TEST_F(ProfileDialogs, TheEditorsPreviewWritesTheControlsAsTheyStand)
{
    auto &d = open<RevolveDialog>(revolve, 6);
    // Typed but not yet read: the section editor's Preview takes the texts.
    type(d.divisionsBox(), QStringLiteral("30"));
    type(d.angleBox(1), QStringLiteral("180"));
    d.smoothingOption(1).click();
    // Called directly, without the Preview button, so it has to read the typed texts itself. The
    // record then starts with "30 0 180 1 0": start angle 0 and section 0 were not touched.
    d.applyProfileToShape();
    EXPECT_TRUE(recordOf(revolve).startsWith(QStringLiteral("30 0 180 1 0 |"))) << recordOf(revolve).toStdString();
    d.buttons().cancelButton()->click();
}

} // namespace
} // namespace sora::test

namespace sora::test {
namespace {

// A profile the shape cannot take (a point beyond its reach, as the arrow
// keys of the section editor can leave it): Preview and OK say so, the
// shape keeps what it had and the dialog keeps the edit; Cancel still ends.
struct RefusedCase {
    const char *name;
    int type;
};

class RefusedProfile : public ProfileDialogFixture, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedProfile, IsToldAndKeptInTheDialog)
{
    const int type = GetParam().type;
    // The local name type hides the fixture's typing helper of the same name within this test.
    const int shape = type == 6 ? revolve : type == 7 ? pull : sweep;
    // Opened through the common base class, because the test needs only the buttons and isEditing,
    // which the three dialogs share.
    auto &d = open<ShapePropertyDialog>(shape, type);
    const QString opening = recordOf(shape);
    // One coordinate just outside the range of -64 to 64 is enough for the whole profile to be
    // refused.
    arrays.g_ProfilePoints[1].x = 70;
    // OK comes second and works on the same bad point, which a refused Preview has to leave in the
    // arrays.
    for (QPushButton *b : {d.buttons().previewButton(), d.buttons().okButton()}) {
        // Emptied for each button, so a size of 1 means one message per press.
        messages.texts.clear();
        b->click();
        ASSERT_EQ(messages.texts.size(), 1) << b->text().toStdString();
        EXPECT_EQ(messages.texts[0],
                  QStringLiteral("断面の点の座標は -64～64 の範囲で指定してください。この断面は形状に反映できません。"));
        EXPECT_EQ(recordOf(shape), opening);
        // This matters most for OK, which normally closes the dialog.
        EXPECT_TRUE(d.isEditing());
        EXPECT_EQ(arrays.g_ProfilePoints[1].x, 70.0f);
    }
    // The refused OK has not ended the edit, so the program state is still that of an open dialog.
    EXPECT_EQ(context.g_ProgramState, 5);
    d.buttons().cancelButton()->click();
    EXPECT_FALSE(d.isEditing());
    // Cancel succeeds although the arrays held a bad point, because it goes back to the saved
    // profile.
    EXPECT_EQ(recordOf(shape), opening);
}

// The same check runs for the three types, since each stores its profile through an engine call of
// its own.
INSTANTIATE_TEST_SUITE_P(Shapes, RefusedProfile,
                         testing::Values(RefusedCase{"Revolve", 6}, RefusedCase{"Extrusion", 7},
                                         RefusedCase{"Sweep", 8}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace sora::test
