#pragma once
// A length held in one of five units (centimetre, millimetre, inch, point,
// pixel) and read back in any of them. Pixels are converted at the
// pixels-per-inch value PPI; 72 points make an inch.

#include <QString>
#include <QtGlobal>

namespace sora {

class UnitClass {
public:
    /// Index order of SetValue and GetValue (centimetre first, unlike the
    /// display-unit codes).
    enum Index : qint16 { IndexCm = 0, IndexMm = 1, IndexInch = 2, IndexPoint = 3, IndexPixel = 4 };

    /// Pixels per inch; 0 while not set.
    qint16 PPI() const { return m_ppi; }
    /// Sets the pixels per inch. A held pixel length is rescaled so that it
    /// keeps its physical size (rounded to whole pixels, halves to even);
    /// when PPI was not set yet, the value is taken as it is. A value of 0
    /// or below is not a resolution and changes nothing.
    void setPPI(qint16 vNewValue);

    /// Each getter reads the held length in its unit: 0 while nothing is
    /// held. Reading a pixel length in another unit with PPI unset first sets
    /// PPI to 72; reading another unit as pixels uses PPI as it is (0 gives 0).
    float mm();
    float cm();
    float inch();
    float Point();
    float pixel();

    /// Each setter holds the length in its own unit.
    void setMm(float vNewValue);
    void setCm(float vNewValue);
    void setInch(float vNewValue);
    void setPoint(float vNewValue);
    void setPixel(float vNewValue);

    /// Sets the length in the unit of that Index; any other index changes nothing.
    void SetValue(qint16 index, float value);
    /// Reads the length in the unit of that Index; 0 for any other index.
    float GetValue(qint16 index);

    /// The held length and its unit name ("cm", "mm", "inch", "point",
    /// "pixel"; empty while nothing is held).
    float value() const { return m_value; }
    QString unit() const { return m_unit; }

private:
    /// The held length in the asked unit, of which askedPerInch make an inch.
    float read(double askedPerInch, const QString &askedUnit);

    float m_value = 0.0f;
    QString m_unit;
    qint16 m_ppi = 0;
};

} // namespace sora
