#include "overlay/RecordsTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/Records.h"
#include "support/GameSetups.h"

namespace {

GameSetup on(GameSetup setup, const std::string& arena, const std::string& mode) {
    Settings values = setup.values();
    values.arena = arena;
    values.mode = mode;
    return GameSetup(values);
}

// Each setup played is one row, in the order first played, named alike on every arena: the
// arena's title, the mode and the preset, or the setup's own counts. Presets never played
// have no row.
TEST(RecordsTable, EverySetupPlayedNamedByArenaModeAndPreset) {
    Records records;
    records.add(setupOf(3, 1, 5, true), {false, 2.0, 1});
    records.add(kRelaxed, {true, 75.34, 20});
    records.add(on(kClassic, "hedge-maze", "classic"), {false, 4.0, 3});
    records.add(on(kClassic, "meadow", "waves"), {false, 30.0, 4});
    records.add(on(kOwn, "causeways", "waves"), {false, 30.0, 4});
    records.add(on(kOwn, "yard", "classic"), {false, 30.0, 4});
    const ArenaTitles titles{
        {"meadow", "Meadow"}, {"hedge-maze", "Hedge Maze"}, {"causeways", "Causeways"}};
    const std::vector<std::string> expected = {
        "Meadow: Classic, 3 lives, 1 enemy, 5 kills, god mode",
        "Meadow: Classic, Relaxed",
        "Hedge Maze: Classic, Standard",
        "Meadow: Waves, Standard",
        "Causeways: Waves, 2 lives",
        "yard: Classic, 2 lives, 10 enemies, 25 kills",
    };
    const std::vector<RecordsRow> rows = recordsRows(records, today(), titles);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].game, expected[i]) << i;
    }
    EXPECT_EQ(rows[1], (RecordsRow{"Meadow: Classic, Relaxed", "1", "1", "1:15.3", "-"}));
    EXPECT_TRUE(recordsRows(Records{}, today(), titles).empty()) << "no game played, no row";
}

}  // namespace
