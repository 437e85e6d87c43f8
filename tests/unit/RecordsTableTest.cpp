#include "overlay/RecordsTable.h"

#include <vector>

#include <gtest/gtest.h>

#include "records/Records.h"
#include "support/GameSetups.h"

namespace {

// The page lists every preset, played or not, then the player's own setups.
TEST(RecordsTable, PresetsFirstThenOwnSetups) {
    Records records;
    records.add(setupOf(3, 1, 5, true), {false, 2.0, 1});
    records.add(kRelaxed, {true, 75.34, 20});
    EXPECT_EQ(recordsRows(records), (std::vector<RecordsRow>{
                                        {"Classic", "0", "0", "-", "-"},
                                        {"Relaxed", "1", "1", "1:15.3", "-"},
                                        {"Hard", "0", "0", "-", "-"},
                                        {"3 lives, 1 enemy, 5 kills, god mode", "1", "0", "-", "1"},
                                    }));
}

}  // namespace
