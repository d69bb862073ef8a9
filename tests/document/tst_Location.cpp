// Tests of TLocation (position bytes, the 64-character text, the 68-byte
// record, the text tags) and of the single-byte map texts.
#include "Map.h"

#include <QTest>
#include <cstring>

using namespace kestrel;

// The slots share no state: a test builds its own TLocation and checks it through Text() or
// through the bytes of the record it writes. A slot ending in _data supplies the rows for the slot
// of the same name.
class TestLocation : public QObject {
    Q_OBJECT

private slots:
    void newLocationIsAtOriginWithEmptyText() {
        const TLocation location;
        QCOMPARE(int(location.X), 0);
        QCOMPARE(int(location.Y), 0);
        QVERIFY(location.Text().isEmpty());
    }

    // The stored value is the input modulo 256, not a clamped one: 300 - 256 = 44, 256 gives 0 and
    // -1 wraps to 255.
    void setXYStoreLowEightBits_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("300") << 300 << 44;
        QTest::newRow("255") << 255 << 255;
        QTest::newRow("256") << 256 << 0;
        QTest::newRow("-1") << -1 << 255;
    }
    void setXYStoreLowEightBits() {
        QFETCH(int, value);
        QFETCH(int, stored);
        TLocation location;
        location.SetX(value);
        location.SetY(value);
        QCOMPARE(int(location.X), stored);
        QCOMPARE(int(location.Y), stored);
    }

    void longTextIsCutTo64AndRecordCarries64() {
        TLocation location;
        // The six surplus characters differ from the first 64, so a cut at the wrong end would
        // show up as well as a wrong length.
        const QString text = QString(64, QLatin1Char('a')) + QString(6, QLatin1Char('b'));
        location.SetText(text);
        QCOMPARE(location.Text(), text.left(64));
        const TLocationRecord record = location.ToRecord();
        QCOMPARE(int(record.TextLength), 64);
        // The length is passed explicitly because a full text leaves no room for a terminating
        // zero in the 64 characters.
        QCOMPARE(QByteArray(record.Text, 64), QByteArray(64, 'a'));
    }

    void charactersOutsideLatin1BecomeQuestionMarks() {
        TLocation location;
        location.SetText(QStringLiteral("caf\u00e9 \u0416\U0001F600!"));
        // The emoji is a surrogate pair in UTF-16 yet yields one question mark, so the text has 8
        // characters. The literal is split because two question marks followed by an exclamation
        // mark form a trigraph.
        QCOMPARE(location.Text(), QStringLiteral("caf\u00e9 ?"
                                                 "?!"));
        const TLocationRecord record = location.ToRecord();
        QCOMPARE(int(record.TextLength), 8);
        QCOMPARE(uint8_t(record.Text[3]), uint8_t(0xE9));
    }

    void recordLayout() {
        TLocation location;
        location.SetX(12);
        location.SetY(34);
        location.SetText(QStringLiteral("^1 base"));
        const TLocationRecord record = location.ToRecord();
        // Checking raw bytes pins the offsets: four single bytes, then the text from byte 4, 4 +
        // 64 = 68. Reordered or padded fields would fail here even if named access still worked.
        uint8_t bytes[68];
        std::memcpy(bytes, &record, sizeof bytes);
        QCOMPARE(int(bytes[0]), 1);
        QCOMPARE(int(bytes[1]), 12);
        QCOMPARE(int(bytes[2]), 34);
        QCOMPARE(int(bytes[3]), 7);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes + 4), 7), QByteArray("^1 base"));
    }

    void recordRoundTripGivesSamePositionAndText() {
        TLocation location;
        location.SetX(200);
        location.SetY(7);
        // The bytes cover a control character and both ends of the upper half. The space after
        // \x01 matters, since a hex escape would otherwise swallow the "a" that follows.
        location.SetText(QString::fromLatin1("\xff\x01 all bytes \x80"));
        TLocation copy;
        copy.FromRecord(location.ToRecord());
        QCOMPARE(copy.X, location.X);
        QCOMPARE(copy.Y, location.Y);
        QCOMPARE(copy.Text(), location.Text());
    }

    void fromRecordHonoursLengthUpTo64AndIgnoresTail() {
        TLocationRecord record;
        record.Active = 0;
        std::memset(record.Text, 'z', sizeof record.Text);
        record.TextLength = 3;
        TLocation location;
        location.FromRecord(record);
        QCOMPARE(location.Text(), QStringLiteral("zzz"));
        // A stored length above 64 is limited to the size of the text field; taken literally, 200
        // would read past its end.
        record.TextLength = 200;
        location.FromRecord(record);
        QCOMPARE(location.Text(), QString(64, QLatin1Char('z')));
    }

    void textTag_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tag");
        QTest::newRow("no caret") << "red base" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("caret and letter") << "^a" << 0;
        QTest::newRow("caret alone") << "^" << 0;
        // "^#" stands first in the text, yet the result is 2, so the order of the tag table counts
        // and not the position in the text.
        QTest::newRow("table order decides") << "^# then ^2" << 2;
        QTest::newRow("^1") << "x^1" << 1;
        QTest::newRow("^7") << "^7" << 7;
        QTest::newRow("^#") << "^#" << 8;
        QTest::newRow("^%") << "mid ^% text" << 9;
        QTest::newRow("^&") << "^&" << 10;
        QTest::newRow("^!") << "end^!" << 11;
        QTest::newRow("^! before ^%") << "^!^%" << 9;
        // The number 8 does occur as a result, but for "^#"; the digit 8 after a caret gives 0.
        QTest::newRow("^8 is no tag") << "^8" << 0;
    }
    void textTag() {
        QFETCH(QString, text);
        QFETCH(int, tag);
        QCOMPARE(TLocation::TextTag(text), tag);
    }

    void toMapTextCutsAndConverts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short") << "map" << 70 << "map";
        QTest::newRow("cut") << "abcdef" << 4 << "abcd";
        QTest::newRow("latin1 kept")
            << QString::fromLatin1("\xe4\xf6") << 70 << QString::fromLatin1("\xe4\xf6");
        // Five letters with capacity 3 give three question marks, so the cut and the conversion
        // both apply.
        QTest::newRow("cyrillic") << QStringLiteral("\u043a\u0430\u0440\u0442\u0430") << 3 << "???";
        QTest::newRow("zero capacity") << "abc" << 0 << "";
    }
    void toMapTextCutsAndConverts() {
        QFETCH(QString, text);
        QFETCH(int, capacity);
        QFETCH(QString, expected);
        QCOMPARE(ToMapText(text, capacity), expected);
    }
};

// Runs the tests without an application object. The moc output has to be included after the class
// because a Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestLocation)
#include "tst_Location.moc"
