// What the host's storage costs: a model of about a megabyte saved and loaded through the default BSON file source
// with its backup copy, and the Base64 streams' throughput each way.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/platform/io/base64.h"
#include "modules/platform/serialization/json_serializer.h"
#include "modules/platform/storage/file_system_data_source.h"

namespace {

using namespace modules::vessa;

// A model of many small records, as a save of an application's state is.
struct Entry {
    // Field names are written out as strings below, apart from the members, so renaming a member
    // leaves the stored name as it was.
    std::string name;
    std::int32_t level = 0;
    double progress = 0;
    static void Describe(engine::TypeBuilder<Entry>& type) {
        type.Name("Entry")
            .Field("name", &Entry::name)
            .Field("level", &Entry::level)
            .Field("progress", &Entry::progress);
    }
};

class Journal final : public storage::DataModel {
public:
    std::vector<Entry> entries;
    static void Describe(engine::TypeBuilder<Journal>& type) {
        type.Name("Journal").Base<storage::DataModel>().Field("entries", &Journal::entries);
    }
};

void SaveAndLoadAMegabyteModel(benchmark::State& state) {
    engine::Types().Add<Entry>();
    engine::Types().Add<Journal>();
    const auto folder = std::filesystem::temp_directory_path() / "brakkon-storage-bench";
    std::filesystem::create_directories(folder);
    const auto source = storage::FileSystemDataSource::Make<Journal>(
        "", (folder / "Journal.dat").string(), std::make_shared<storage::CommonFileSystemStorage>(),
        std::make_shared<serialization::BsonSerializer>(), storage::StorageScope::Undefined,
        storage::DataSourceBackupMode::KeepPreviousCopy);
    // Loading comes first because the model is reached through the source, and the next line
    // dereferences it.
    source->Load();
    auto& journal = *source->dataModelAs<Journal>();
    for (int index = 0; index < 20000; ++index) {
        // Entry 3, for example, is "entry number 3" at level 3 with progress 1.5.
        journal.entries.push_back({"entry number " + std::to_string(index), index, index * 0.5});
    }
    // This save gives file_size a file to measure, and gives the first timed save a previous copy
    // to keep, like those after it.
    source->Save();
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(folder / "Journal.dat"));
    for (auto _ : state) {
        source->Save();
        source->Close(false);
        source->Load();
        // Close and Load have come in between, so the model is fetched anew and not read through
        // the earlier reference.
        benchmark::DoNotOptimize(source->dataModelAs<Journal>()->entries.size());
    }
    // The library may call this function again; a journal left behind would be loaded and grow by
    // another 20,000 entries.
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveAndLoadAMegabyteModel)->Unit(benchmark::kMillisecond);

// The fixed seed gives the same bytes on every run, so results can be compared. Each byte is the
// low eight bits of one draw.
std::vector<std::uint8_t> RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(count);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

void Base64EncodeStream(benchmark::State& state) {
    const auto bytes = RandomBytes(1 << 20);
    for (auto _ : state) {
        io::MemoryStream text;
        io::base64::Base64Stream encoder(text, io::base64::Base64StreamMode::Encode);
        encoder.Write(bytes);
        // 1,048,576 bytes leave one over after groups of three, and its padded group can be
        // written only once the input is known to have ended.
        encoder.Close();
        benchmark::DoNotOptimize(text.bytes().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(Base64EncodeStream)->Unit(benchmark::kMillisecond);

void Base64DecodeStream(benchmark::State& state) {
    const std::string text = io::base64::ToBase64String(RandomBytes(1 << 20));
    for (auto _ : state) {
        // Reading uses the stream up, so each iteration makes a new one; the copy of the text is
        // timed with the decoding.
        io::MemoryStream characters(std::vector<std::uint8_t>(text.begin(), text.end()));
        io::base64::Base64Stream decoder(characters, io::base64::Base64StreamMode::Decode);
        benchmark::DoNotOptimize(decoder.ReadToEnd().size());
    }
    // Four characters count as three bytes, padding included, so the rate is reckoned on decoded
    // bytes, not on characters.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (text.size() / 4 * 3)));
}
BENCHMARK(Base64DecodeStream)->Unit(benchmark::kMillisecond);

}  // namespace
