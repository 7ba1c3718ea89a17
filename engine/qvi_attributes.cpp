// The attribute records of instance groups: maker data the program keeps
// with a group (see qv::Attribute).

#include "qvi.h"
#include "qvi_internal.h"

#include "io/attribute_listing.h"

#include <QSaveFile>

// Reads and edits attribute records by index, ties them to instance groups and writes a listing of
// them to a file. A record is looked up read-only first, which also validates the index, and is
// fetched through editAttribute just for a change. Its text and tally, its maker and its list of
// objects are set by separate calls, but Qvi_DelAttributeInf looks at them together to decide
// whether the record may go.
int Qvi_GetAttributeIndex(int model)
{
    QV_FAIL_IF(!scn().model(model), -2);
    return scn().attributeOf(model);
}

int Qvi_CreateAttribute() { return scn().createAttribute(); }

int Qvi_AddAttribute(int model, int attribute)
{
    QV_FAIL_IF(!scn().model(model), -1);
    QV_FAIL_IF(!scn().attribute(attribute), -1);
    // Both indices are valid here, yet the scene may still refuse the tie, and that too is
    // answered with -1.
    QV_FAIL_IF(!scn().attachAttribute(model, attribute), -1);
    return 0;
}

int Qvi_GetAttribute(int attribute, QString &text, int &tally)
{
    const qv::Attribute *a = scn().attribute(attribute);
    QV_FAIL_IF(!a, -1);
    text = a->text;
    tally = a->tally;
    return 0;
}

int Qvi_SetAttribute(int attribute, const QString &text, int tally)
{
    QV_FAIL_IF(!scn().attribute(attribute), -1);
    qv::Attribute *a = scn().editAttribute(attribute);
    a->text = qv::Attribute::bounded(text, qv::Attribute::kTextLength);
    // The tally is kept as a flag: 5 or -1 is stored as 1.
    a->tally = tally != 0 ? 1 : 0;
    return 0;
}

int Qvi_DelAttributeInf(int attribute)
{
    const qv::Attribute *a = scn().attribute(attribute);
    QV_FAIL_IF(!a, -1);
    // The record is released when maker and objects are both empty. Otherwise it still carries
    // data set by other calls, so just the text and tally are cleared.
    if (a->maker.isEmpty() && a->objects.isEmpty()) {
        scn().releaseAttribute(attribute);
        return 0;
    }
    qv::Attribute *edited = scn().editAttribute(attribute);
    edited->text.clear();
    edited->tally = 0;
    return 0;
}

int Qvi_AttributeInfFileOut(int root, const QString &path)
{
    QV_FAIL_IF(!constPartAt(root), -1);
    QV_FAIL_IF(path.isEmpty(), -1);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an existing file at `path` as it was.
    QSaveFile file(path);
    QV_FAIL_IF(!file.open(QIODevice::WriteOnly), -1);
    file.write(qv::attributeListing(scn(), root));
    // An error in the write above also makes commit fail, which is why the result of write needs
    // no check of its own.
    QV_FAIL_IF(!file.commit(), -1);
    return 0;
}

int Qvi_GetMakerAttribute(int attribute, QString &maker)
{
    const qv::Attribute *a = scn().attribute(attribute);
    QV_FAIL_IF(!a, -1);
    maker = a->maker;
    return 0;
}

int Qvi_SetMakerAttribute(int attribute, const QString &maker)
{
    QV_FAIL_IF(!scn().attribute(attribute), -1);
    scn().editAttribute(attribute)->maker = qv::Attribute::bounded(maker, qv::Attribute::kMakerLength);
    return 0;
}

int Qvi_GetObjectNum(int attribute)
{
    const qv::Attribute *a = scn().attribute(attribute);
    QV_FAIL_IF(!a, -1);
    return int(a->objects.size());
}

int Qvi_GetObject(int attribute, int i, QString &text)
{
    const qv::Attribute *a = scn().attribute(attribute);
    QV_FAIL_IF(!a || i < 0 || i >= a->objects.size(), -1);
    text = a->objects.at(i);
    return 0;
}

int Qvi_SetObject(int attribute, int i, const QString &text)
{
    const qv::Attribute *a = scn().attribute(attribute);
    // An index equal to the size is allowed and appends. With 3 objects, 0 to 2 replace, 3 adds a
    // fourth and 4 fails, so the list cannot get gaps.
    QV_FAIL_IF(!a || i < 0 || i > a->objects.size(), -1);
    QStringList &objects = scn().editAttribute(attribute)->objects;
    if (i == objects.size())
        objects.append(text);
    else
        objects[i] = text;
    return 0;
}

int Qvi_DelObejectInf(int attribute)
{
    QV_FAIL_IF(!scn().attribute(attribute), -1);
    scn().editAttribute(attribute)->objects.clear();
    return 0;
}
