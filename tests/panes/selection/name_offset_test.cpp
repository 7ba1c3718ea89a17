// The edit record and its backup as the part and shape dialogs use them:
// opening saves, Preview and OK apply, Restore and Cancel take the backup back.

#include "selection_fixture.h"

#include "panes/selection_name_offset.h"

namespace sora::test {

namespace {

// Compares component by component within 1e-3, since the values are floats; three separate
// expectations let a failure name the axis.
void expectVec(const Vector3 &a, const Vector3 &b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

// Reads the position back from the engine, not from the edit record, so a test can tell a changed
// record from a moved part.
Vector3 partPosition(int part)
{
    Vector3 p, r, s;
    Qvi_GetPartsOffset(part, p, r, s);
    return p;
}

} // namespace

class NameOffset : public SelectionFixture {
protected:
    void SetUp() override
    {
        // The base must run first: it resets the engine and creates `left`, which is -1 until
        // then.
        SelectionFixture::SetUp();
        QString name = QStringLiteral("左の箱");
        Qvi_SetPartsName(left, name);
        // A part's size is a factor per axis, here 2 along y, whereas the shape below stores its
        // extent in millimetres.
        Vector3 rot{0, 0, 30}, size{1, 2, 1}, at{-1000, 0, 0};
        Qvi_SetPartsOffset(left, at, rot, size);
    }
    // Built before SetUp runs, but on the fixture's own working state, so a selection written
    // later through st() is the one the record follows.
    SelectionNameOffset edit{context.state, hooks};
};

TEST_F(NameOffset, OpeningADialogOnAPartFillsTheRecordAndItsBackup)
{
    st().g_SelectedParts = left;
    edit.Prt_SaveNameOffset();
    EXPECT_EQ(edit.record().g_EditName, QStringLiteral("左の箱"));
    expectVec(edit.record().g_EditPosition, {-1000, 0, 0});
    expectVec(edit.record().g_EditRotation, {0, 0, 30});
    expectVec(edit.record().g_EditSize, {1, 2, 1});
    EXPECT_EQ(edit.backup().g_EditBackupName, QStringLiteral("左の箱"));
    // Backup slot 1 holds the rotation; slot 0 is the position.
    expectVec(edit.backup().g_EditBackupOffset[1], {0, 0, 30});
}

TEST_F(NameOffset, AShapeIsTheTargetWhenNoPartIsSelected)
{
    QString name = QStringLiteral("棚");
    Qvi_SetShapeName(rootModel, 0, name);
    st().g_SelectedModel = rootModel;
    st().g_SelectedShape = 0;
    edit.Prt_SaveNameOffset();
    EXPECT_EQ(edit.record().g_EditName, QStringLiteral("棚"));
    expectVec(edit.record().g_EditPosition, {0, 1000, 0});
    expectVec(edit.record().g_EditSize, {400, 400, 400});

    // Prt_RestoreNameOffset writes the record to the target, not the backup: the new position and
    // name reach the shape although the backup still has the old ones.
    edit.record().g_EditPosition = {500, 500, 0};
    edit.record().g_EditName = QStringLiteral("本棚");
    edit.Prt_RestoreNameOffset();
    Vector3 p, r, s;
    Qvi_GetShapeOffset(rootModel, 0, p, r, s);
    expectVec(p, {500, 500, 0});
    QString stored;
    Qvi_GetShapeName(rootModel, 0, stored);
    EXPECT_EQ(stored, QStringLiteral("本棚"));
}

TEST_F(NameOffset, WithNothingSelectedTheRecordKeepsItsContentsAndCancelWritesNothing)
{
    edit.record().g_EditName = QStringLiteral("前の名前");
    edit.record().g_EditPosition = {1, 2, 3};
    // Without a target the record is left as it is, yet it is still copied into the backup.
    edit.Prt_SaveNameOffset();
    EXPECT_EQ(edit.record().g_EditName, QStringLiteral("前の名前"));
    EXPECT_EQ(edit.backup().g_EditBackupName, QStringLiteral("前の名前"));
    expectVec(edit.backup().g_EditBackupOffset[0], {1, 2, 3});

    // An unchanged scene revision shows that the recall and the restore wrote nothing to the
    // engine.
    const std::uint64_t before = qv::engine().scene().revision();
    edit.Prt_RecallNameOffsetCopy();
    edit.Prt_RestoreNameOffset();
    EXPECT_EQ(qv::engine().scene().revision(), before) << "no target: the engine is not touched";
    EXPECT_TRUE(hooks.calls.contains("Prt_UpdatePasteShift")) << "the paste shift follows in every case";
}

TEST_F(NameOffset, CancelAfterAMouseMoveTakesThePartBack)
{
    st().g_SelectedParts = left;
    edit.Prt_SaveNameOffset();
    // A mouse drag moves the part and refreshes the record, not the backup.
    Vector3 moved{3000, 0, 0}, rot{0, 0, 30}, size{1, 2, 1};
    // The engine and the record now both say 3000, so -1000 can come back from the backup alone.
    Qvi_SetPartsOffset(left, moved, rot, size);
    edit.record().g_EditPosition = moved;
    // Cancel.
    edit.Prt_RecallNameOffsetCopy();
    // Cancel needs this order: the recall copies the backup into the record, then the restore
    // writes the record to the part. Swapped, the restore would write 3000 again.
    edit.Prt_RestoreNameOffset();
    expectVec(partPosition(left), {-1000, 0, 0});
}

TEST_F(NameOffset, RestoreThenCancelEndsLikeCancelAlone)
{
    st().g_SelectedParts = left;
    edit.Prt_SaveNameOffset();
    edit.record().g_EditPosition = {0, 5000, 0};
    edit.record().g_EditName = QStringLiteral("変更");
    edit.Prt_RestoreNameOffset(); // Preview
    edit.Prt_RecallNameOffsetCopy(); // Restore: the record only
    expectVec(partPosition(left), {0, 5000, 0});
    // The first recall left the part at y = 5000 and did not use up the backup, so a second recall
    // followed by a restore still returns it to -1000.
    edit.Prt_RecallNameOffsetCopy(); // Cancel
    edit.Prt_RestoreNameOffset();
    expectVec(partPosition(left), {-1000, 0, 0});
    QString name;
    Qvi_GetPartsName(left, name);
    EXPECT_EQ(name, QStringLiteral("左の箱"));
}

TEST_F(NameOffset, StoreCopiesTheRecordIntoTheBackup)
{
    // Nothing is selected here: storing works from the record alone and needs no target.
    edit.record().g_EditName = QStringLiteral("新");
    edit.record().g_EditRotation = {0, 90, 0};
    edit.Prt_StoreNameOffsetCopy();
    EXPECT_EQ(edit.backup().g_EditBackupName, QStringLiteral("新"));
    expectVec(edit.backup().g_EditBackupOffset[1], {0, 90, 0});
}

} // namespace sora::test
