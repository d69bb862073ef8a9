// Tests of the brush description texts under the brush picker.
#include "BrushText.h"

#include <QSet>
#include <QTest>

using namespace kestrel;

// Checks the text shown for a brush value against a fixed table and then checks that the item
// texts are distinct. The table pins the ranges by their edges: 0 to 42 are items with a text
// each, 43 to 53 are unknown, 54 to 255 are bricks, and values outside a byte are unknown again.
// The second test needs no table; it walks the item range and would catch two items sharing a text
// even if the table were edited to agree.
class TestBrushText : public QObject {
    Q_OBJECT

private slots:
    void brushDescriptionTexts_data() {
        // The value is an int, not a byte, so that -1 and 256 reach the function as they are
        // instead of wrapping to 255 and 0.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Brush: none";
        QTest::newRow("1") << 1 << "Brush: shotgun";
        QTest::newRow("2") << 2 << "Brush: grenade launcher";
        QTest::newRow("3") << 3 << "Brush: rocket launcher";
        QTest::newRow("4") << 4 << "Brush: shaft";
        QTest::newRow("5") << 5 << "Brush: railgun";
        QTest::newRow("6") << 6 << "Brush: plasma";
        QTest::newRow("7") << 7 << "Brush: bfg";
        QTest::newRow("8") << 8 << "Brush: ammo for machinegun";
        QTest::newRow("9") << 9 << "Brush: ammo for shotgun";
        QTest::newRow("10") << 10 << "Brush: ammo for grenade launcher";
        QTest::newRow("11") << 11 << "Brush: ammo for rocket launcher";
        QTest::newRow("12") << 12 << "Brush: ammo for shaft";
        QTest::newRow("13") << 13 << "Brush: ammo for railgun";
        QTest::newRow("14") << 14 << "Brush: ammo for plasma";
        QTest::newRow("15") << 15 << "Brush: ammo for bfg";
        QTest::newRow("16") << 16 << "Brush: shard (+5)";
        QTest::newRow("17") << 17 << "Brush: yellow armor (+50)";
        QTest::newRow("18") << 18 << "Brush: red armor (+100)";
        QTest::newRow("19") << 19 << "Brush: health +5";
        QTest::newRow("20") << 20 << "Brush: health +25";
        QTest::newRow("21") << 21 << "Brush: health +50";
        QTest::newRow("22") << 22 << "Brush: megahealth +100";
        QTest::newRow("23") << 23 << "Brush: powerup regeneration";
        QTest::newRow("24") << 24 << "Brush: powerup battlesuit";
        QTest::newRow("25") << 25 << "Brush: powerup haste";
        QTest::newRow("26") << 26 << "Brush: powerup quaddamage";
        QTest::newRow("27") << 27 << "Brush: powerup flight";
        QTest::newRow("28") << 28 << "Brush: powerup invisibility";
        // Values 29 and 30 name the same weapons as 2 and 3; the ending "for trix" is what keeps
        // the four texts apart.
        QTest::newRow("29") << 29 << "Brush: grenade launcher for trix";
        QTest::newRow("30") << 30 << "Brush: rocket launcher for trix";
        QTest::newRow("31") << 31 << "Brush: lava";
        QTest::newRow("32") << 32 << "Brush: water";
        QTest::newRow("33") << 33 << "Brush: death area. kills player.";
        QTest::newRow("34") << 34 << "Brush: respawn. neutral";
        QTest::newRow("35") << 35 << "Brush: respawn. red team (CTF ONLY)";
        QTest::newRow("36") << 36 << "Brush: respawn. blu team (CTF ONLY)";
        QTest::newRow("37") << 37 << "Brush: empty brick";
        QTest::newRow("38") << 38 << "Brush: jumppad";
        QTest::newRow("39") << 39 << "Brush: strong jumppad";
        QTest::newRow("40") << 40 << "Brush: red flag";
        QTest::newRow("41") << 41 << "Brush: blue flag";
        QTest::newRow("42") << 42 << "Brush: domination point";
        // The gap between the last item, 42, and the first brick, 54, is tested at both ends and
        // once inside.
        QTest::newRow("43 unknown") << 43 << "Brush: unknown";
        QTest::newRow("50 unknown") << 50 << "Brush: unknown";
        QTest::newRow("53 unknown") << 53 << "Brush: unknown";
        // From 54 on the text no longer depends on the value, so the first, one middle and the
        // last value stand for the range.
        QTest::newRow("54 brick") << 54 << "Brush: brick";
        QTest::newRow("200 brick") << 200 << "Brush: brick";
        QTest::newRow("255 brick") << 255 << "Brush: brick";
        QTest::newRow("-1 unknown") << -1 << "Brush: unknown";
        QTest::newRow("256 unknown") << 256 << "Brush: unknown";
    }
    void brushDescriptionTexts() {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(BrushDescription(value), text);
    }

    void everyItemValueHasItsOwnDescription() {
        QSet<QString> seen;
        // The bound is the last item value. A new item at 43 needs this bound, the set size below
        // and the "43 unknown" row changed together.
        for (int v = 0; v <= 42; ++v) {
            const QString text = BrushDescription(v);
            QVERIFY(text.startsWith(QLatin1String("Brush: ")));
            QVERIFY(text != QLatin1String("Brush: unknown"));
            seen.insert(text);
        }
        // The set drops duplicates, so 43 entries for the 43 values from 0 to 42 mean that no two
        // texts are equal.
        QCOMPARE(seen.size(), 43);
    }
};

// The tested function only turns a number into text, so no application object is created.
QTEST_APPLESS_MAIN(TestBrushText)
#include "tst_BrushText.moc"
