// The records reader on any bytes: whatever it keeps must write out as a file that reads
// back to the same records with no line dropped, since the game never writes a file it
// cannot read back. Anything else is a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "records/Records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RecordsReading reading =
        parseRecords(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reading.records) {
        return 0;
    }
    Records records = *reading.records;
    // A game more on a full or a fresh record still reads back.
    records.add(GameSetup{}, {true, 12.5, 20});
    records.add(GameSetup{}, {false, 3.0, 7});
    for (const Records& written : {*reading.records, records}) {
        const RecordsReading back = parseRecords(recordsText(written));
        if (!back.records || *back.records != written || !back.dropped.empty()) {
            std::abort();
        }
    }
    return 0;
}
