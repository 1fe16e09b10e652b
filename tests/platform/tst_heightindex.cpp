// The per-paragraph height index the view's layout keeps positions in.
#include "platform/heightindex.h"

#include <QTest>
#include <numeric>
#include <vector>

class HeightIndexTest : public QObject
{
    Q_OBJECT
private slots:
    void indexFindsItemsAmongEmptyOnes()
    {
        HeightIndex index;
        // The items start at 0, 10, 60, 60, 60, 60 and 70, so items 2 to 5 share an offset.
        index.assign({10, 50, 0, 0, 0, 10, 5});
        QCOMPARE(index.total(), 75.0);
        QCOMPARE(index.itemAt(0), std::size_t(0));
        QCOMPARE(index.itemAt(30), std::size_t(1));
        QCOMPARE(index.itemAt(60), std::size_t(5)); // past the empty items
        // A position past the total gives the last item.
        QCOMPARE(index.itemAt(1000), std::size_t(6));
        // Ten more in item 0 moves all later items down by ten: item 1 now covers 20 to 70 and
        // item 5 starts at 70.
        index.setHeight(0, 20);
        QCOMPARE(index.offsetOf(5), 70.0);
        QCOMPARE(index.itemAt(65), std::size_t(1));
        QCOMPARE(index.itemAt(70), std::size_t(5));
    }

    // Inserts and removals across the index's chunks, against a plain list of the heights.
    void indexKeepsOffsetsThroughInsertsAndRemovals()
    {
        HeightIndex index;
        std::vector<double> plain(2000, 1.0);
        index.assign(plain);
        // Makes the same change in both, then compares sizes, totals and every 37th offset.
        // Whole-number heights keep the sums exact.
        const auto edit = [&](auto change, auto mirror) {
            change();
            mirror();
            QCOMPARE(index.size(), plain.size());
            double sum = 0;
            for (std::size_t i = 0; i < plain.size(); i += 37) {
                sum = std::accumulate(plain.begin(), plain.begin() + std::ptrdiff_t(i), 0.0);
                QCOMPARE(index.offsetOf(i), sum);
                // An item of no height can't be found by its offset, since itemAt passes on to the
                // next one with height.
                if (plain[i] > 0)
                    QCOMPARE(index.itemAt(sum), i);
            }
            QCOMPARE(index.total(), std::accumulate(plain.begin(), plain.end(), 0.0));
        };
        edit([&] { index.insert(700, 1500, 2); },
             [&] { plain.insert(plain.begin() + 700, 1500, 2); });
        // The second argument is a count: items 100 to 1099 go, 600 of height 1 and 400 of height
        // 2, leaving 2500.
        edit([&] { index.erase(100, 1000); },
             [&] { plain.erase(plain.begin() + 100, plain.begin() + 1100); });
        edit([&] { index.insert(index.size(), 3, 5); }, [&] { plain.insert(plain.end(), 3, 5); });
        // Item 2400 isn't sampled itself; its lost height shows from item 2405 on.
        edit([&] { index.setHeight(2400, 0); }, [&] { plain[2400] = 0; });
        edit([&] { index.erase(0, index.size() - 1); },
             [&] { plain.erase(plain.begin(), plain.end() - 1); });
        // Emptied, then filled again (a document replaced in place).
        edit([&] { index.erase(0, index.size()); }, [&] { plain.clear(); });
        edit([&] { index.insert(0, 1200, 3); }, [&] { plain.assign(1200, 3); });
    }
};

QTEST_MAIN(HeightIndexTest)
#include "tst_heightindex.moc"
