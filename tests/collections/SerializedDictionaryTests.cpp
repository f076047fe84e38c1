// SerializedDictionary: first-match lookups over a stored list with duplicates, the exact error
// texts, the order of the CopyTo checks, the untyped face's type tests and the JSON stored form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/common/CaptureThrow.h"
#include "collections/SerializedDictionary.h"

using namespace VornExtensions;
using namespace VornExtensions::Dictionary;
using ::testing::ElementsAre;

namespace {

// The declaration order matters: ToString adds the underlying values 0, 1 and 2 to 'A', and the
// JSON test expects A and B to be stored as 0 and 1.
enum class Letter { A, B, C };
// The error texts expected below quote a Letter key in this form. Letter::C has the value 2, and
// 'A' + 2 gives "C".
std::string ToString(Letter letter) {
    return std::string(1, static_cast<char>('A' + static_cast<int>(letter)));
}

using Map = SerializedDictionary<Letter, int>;
using Entry = KeyValuePair<Letter, int>;

// The stored list (A -> 1, B -> 2, A -> 3), as a configuration file can hold it.
class StoredListWithDuplicates : public ::testing::Test {
protected:
    // The list is assigned directly because Add refuses a key that is already present, so the
    // second A could not get in that way.
    void SetUp() override { map.InternalCollection() = {{Letter::A, 1}, {Letter::B, 2}, {Letter::A, 3}}; }
    // GoogleTest builds a new fixture object for each test, so a change made to the map by one
    // test does not reach the next.
    Map map;
};

// Count, Keys and Values work on pairs, not on distinct keys: two different letters still give 3.
// A lookup of A stops at the pair (A, 1) and does not reach (A, 3).
TEST_F(StoredListWithDuplicates, LookupsTakeTheFirstMatchAndCountEveryPair) {
    EXPECT_EQ(map.Count(), 3);
    EXPECT_THAT(map.Keys(), ElementsAre(Letter::A, Letter::B, Letter::A));
    EXPECT_THAT(map.Values(), ElementsAre(1, 2, 3));
    EXPECT_EQ(map[Letter::A], 1);
    int value = 0;
    EXPECT_TRUE(map.TryGetValue(Letter::A, value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(map.IsReadOnly());
}

// Set overwrites the value in the first matching pair and keeps its place, so 1, 2, 3 becomes 9,
// 2, 3. The later A pair keeps its 3 and stays hidden from lookups.
TEST_F(StoredListWithDuplicates, WritingAKeyChangesOnlyItsFirstPair) {
    map.Set(Letter::A, 9);
    EXPECT_THAT(map.Values(), ElementsAre(9, 2, 3));
}

// Each Remove takes out one pair, the first match. The list goes from A1 B2 A3 to B2 A3, where A
// now reads 3, then to B2; the third call finds no A and returns false.
TEST_F(StoredListWithDuplicates, RemovingAKeyUncoversItsLaterDuplicate) {
    EXPECT_TRUE(map.Remove(Letter::A));
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map[Letter::A], 3);
    EXPECT_TRUE(map.Remove(Letter::A));
    EXPECT_FALSE(map.Remove(Letter::A));
    EXPECT_THAT(map.Keys(), ElementsAre(Letter::B));
}

TEST_F(StoredListWithDuplicates, AddingAnExistingKeyFailsAndChangesNothing) {
    EXPECT_EQ(MessageOf<ArgumentException>([&] { map.Add(Letter::A, 7); }),
              "An element with the same key 'A' already exists in the dictionary.");
    // Asking for std::invalid_argument checks that the pair overload's error can be caught by its
    // standard library type. CaptureThrow returns a copy of that type, and the message survives
    // the copy.
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] {
                  map.Add(Entry{Letter::B, 7});
              }),
              "An element with the same key 'B' already exists in the dictionary.");
    EXPECT_THAT(map.Values(), ElementsAre(1, 2, 3));
}

TEST_F(StoredListWithDuplicates, WritingOrAddingAMissingKeyAppendsItLast) {
    // Set does not fail on an unknown key. C is not in the list, so it goes behind the three
    // stored pairs instead of being sorted in or replacing one.
    map.Set(Letter::C, 5);
    EXPECT_THAT(map.Keys(), ElementsAre(Letter::A, Letter::B, Letter::A, Letter::C));
    // After Clear the keys A and B are free again, so both Add overloads accept them. The result
    // B, A shows insertion order, not key order.
    map.Clear();
    map.Add(Entry{Letter::B, 1});
    map.Add(Letter::A, 2);
    EXPECT_THAT(map.Keys(), ElementsAre(Letter::B, Letter::A));
}

// Reading a missing key throws, unlike std::map, whose operator[] would insert a default value.
TEST_F(StoredListWithDuplicates, ReadingAMissingEnumKeyNamesTheValue) {
    const auto error = CaptureThrow<KeyNotFoundException>([&] { (void)map[Letter::C]; });
    // CaptureThrow gives an empty optional when the expected error did not come, so the test has
    // to stop here before it dereferences it.
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Key 'C' not found in dictionary.");
    // Generic callers can catch it as the standard library's out_of_range.
    EXPECT_THROW((void)map[Letter::C], std::out_of_range);
}

TEST_F(StoredListWithDuplicates, TryGetValueOfAMissingKeyGivesTheDefaultAndChangesNothing) {
    // The start value 42 differs from int's default, so the 0 expected below can only come from
    // the failed call overwriting the output.
    int value = 42;
    EXPECT_FALSE(map.TryGetValue(Letter::C, value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(map.Count(), 3);
    EXPECT_FALSE(map.ContainsKey(Letter::C));
    EXPECT_TRUE(map.ContainsKey(Letter::B));
}

// Pair operations look past the first A. (A, 3) is found although a lookup of A gives 1, while (A,
// 2) is not found although A and 2 both occur in the list, in different pairs. Removing (A, 3)
// therefore leaves (A, 1) and (B, 2).
TEST_F(StoredListWithDuplicates, PairOperationsCompareKeyAndValue) {
    EXPECT_TRUE(map.Contains(Entry{Letter::A, 1}));
    EXPECT_FALSE(map.Contains(Entry{Letter::A, 2}));
    EXPECT_TRUE(map.Contains(Entry{Letter::A, 3}));
    EXPECT_FALSE(map.Remove(Entry{Letter::A, 2}));
    EXPECT_TRUE(map.Remove(Entry{Letter::A, 3}));
    EXPECT_THAT(map.Values(), ElementsAre(1, 2));
}

TEST_F(StoredListWithDuplicates, KeysAndValuesAreCopies) {
    const auto keys = map.Keys();
    // Set appends a fourth pair to the map, while the list taken before it must still hold three
    // keys.
    map.Set(Letter::C, 4);
    EXPECT_EQ(keys.size(), 3u);
}

TEST_F(StoredListWithDuplicates, EnumerationYieldsEveryPairInListOrder) {
    std::vector<Entry> seen;
    for (const auto& pair : map) seen.push_back({pair.Key, pair.Value});
    EXPECT_THAT(seen, ElementsAre(Entry{Letter::A, 1}, Entry{Letter::B, 2}, Entry{Letter::A, 3}));

    // An enumerator starts in front of the first pair, so Current throws until MoveNext has
    // returned true once. At the end MoveNext keeps returning false, and Reset goes back to the
    // front, where MoveNext is needed again before Current.
    auto enumerator = map.GetEnumerator();
    EXPECT_THROW(enumerator->Current(), std::out_of_range);
    std::vector<Entry> enumerated;
    while (enumerator->MoveNext()) enumerated.push_back(enumerator->Current());
    EXPECT_EQ(enumerated, seen);
    EXPECT_FALSE(enumerator->MoveNext());
    enumerator->Reset();
    ASSERT_TRUE(enumerator->MoveNext());
    EXPECT_EQ(enumerator->Current(), (Entry{Letter::A, 1}));
}

// Calls through the interface reference must give the same first match, the same duplicates and
// the same error for a missing key as calls on the map itself.
TEST_F(StoredListWithDuplicates, ReadOnlyFaceSeesTheSameMap) {
    const IReadOnlyDictionary<Letter, int>& readOnly = map;
    EXPECT_EQ(readOnly.Count(), 3);
    EXPECT_EQ(readOnly[Letter::A], 1);
    EXPECT_THAT(readOnly.Keys(), ElementsAre(Letter::A, Letter::B, Letter::A));
    EXPECT_THROW((void)readOnly[Letter::C], KeyNotFoundException);
}

// The key text depends on the key type: the number 7 is quoted as '7' and a string as it is. No
// ToString is defined in this test for either type.
TEST(SerializedDictionaryKeys, MessagesShowTheKeysDisplayText) {
    SerializedDictionary<int, std::string> byLevel;
    EXPECT_EQ(MessageOf<KeyNotFoundException>([&] { (void)byLevel[7]; }), "Key '7' not found in dictionary.");
    SerializedDictionary<std::string, int> byName;
    byName.Add("bomb", 1);
    EXPECT_EQ(MessageOf<ArgumentException>([&] { byName.Add("bomb", 2); }),
              "An element with the same key 'bomb' already exists in the dictionary.");
}

// --- CopyTo: the checks run in their fixed order, and exactly enough room is accepted.

TEST_F(StoredListWithDuplicates, TypedCopyToChecksArrayThenIndexThenRoom) {
    // Both arguments are wrong here. The error names "array", so the null check has to come before
    // the index check.
    const auto null = CaptureThrow<ArgumentNullException>([&] { map.CopyTo(nullptr, -1); });
    ASSERT_TRUE(null);
    EXPECT_EQ(null->ParamName(), "array");

    std::vector<Entry> tooSmall(1);
    // One slot is also too few for three pairs, so an error naming "arrayIndex" shows that the
    // index is checked before the room.
    const auto negative = CaptureThrow<ArgumentOutOfRangeException>([&] { map.CopyTo(&tooSmall, -1); });
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->ParamName(), "arrayIndex");

    // Five slots from index 3 leave room for two of the three pairs. Index 6 lies beyond the end,
    // where 5 - 6 is negative; a room count in unsigned numbers would wrap round there and seem
    // huge.
    std::vector<Entry> array(5);
    EXPECT_EQ(MessageOf<ArgumentException>([&] { map.CopyTo(&array, 3); }),
              "The destination array has fewer elements than the collection.");
    EXPECT_EQ(MessageOf<ArgumentException>([&] { map.CopyTo(&array, 6); }),
              "The destination array has fewer elements than the collection.");
    // The refused calls must leave every slot at its default, so the room has to be checked before
    // the first pair is written.
    EXPECT_EQ(array, std::vector<Entry>(5));

    // Index 2 leaves 5 - 2 = 3 slots, exactly enough. The two slots in front of it keep their
    // defaults.
    map.CopyTo(&array, 2);
    EXPECT_THAT(array,
                ElementsAre(Entry{}, Entry{}, Entry{Letter::A, 1}, Entry{Letter::B, 2}, Entry{Letter::A, 3}));
}

struct UntypedCopyToCase {
    // This also becomes the suffix of the generated test name, where GoogleTest accepts only
    // letters, digits and underscores, and it must be unique in the suite.
    const char* name;
    UntypedArray array;
    int index;
    const char* message;    // the exact what()
    const char* paramName;  // "" when the error names no parameter
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in its
// output instead of the raw bytes of the struct.
void PrintTo(const UntypedCopyToCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class UntypedCopyToChecks : public StoredListWithDuplicates,
                            public ::testing::WithParamInterface<UntypedCopyToCase> {};

// Works on its own copy of the array and returns it. The cases that use UntypedArray::Of without
// this helper need an array that passes the rank and lower bound checks.
UntypedArray Shaped(UntypedArray array, int rank, int lowerBound) {
    array.Rank = rank;
    array.LowerBound = lowerBound;
    return array;
}

// Each case also breaks the checks after it where it can, so only the order gives its message.
INSTANTIATE_TEST_SUITE_P(
    InOrder, UntypedCopyToChecks,
    ::testing::Values(
        UntypedCopyToCase{"MoreThanOneDimension", Shaped(UntypedArray::Of<int>(1), 2, 1), -1,
                          "Only single dimensional arrays are supported.", "array"},
        UntypedCopyToCase{"NotZeroBased", Shaped(UntypedArray::Of<int>(1), 1, 1), -1,
                          "The array is not zero-based.", "array"},
        UntypedCopyToCase{"NegativeIndex", UntypedArray::Of<int>(1), -1, "Index is less than zero.", "index"},
        UntypedCopyToCase{
            "OneSlotShort", UntypedArray::Of<int>(4), 2,
            "The number of elements in the source dictionary is greater than the available space "
            "from index to the end of the destination array.",
            ""},
        UntypedCopyToCase{"ObjectsOfAnotherType", UntypedArray::Of<std::string>(3), 0,
                          "The type of the source dictionary cannot be cast automatically to the type of the "
                          "destination array.",
                          "array"},
        UntypedCopyToCase{"ValueArray", UntypedArray::Of<int>(3), 0, "Invalid array type.", "array"}),
    [](const auto& info) { return std::string(info.param.name); });

// The order under test is rank, lower bound, index, room, element type. The first case breaks the
// first four at once: rank 2, lower bound 1, index -1 and one slot for three pairs. OneSlotShort
// has 4 - 2 = 2 slots for three pairs; the last two cases have exactly enough room, so they reach
// the type test.
TEST_P(UntypedCopyToChecks, FailsWithTheFirstBrokenRule) {
    // GetParam returns a const reference, while CopyTo needs an array it can write to.
    UntypedArray array = GetParam().array;
    const auto untyped = map.AsUntyped();
    std::string message, paramName;
    try {
        untyped.CopyTo(&array, GetParam().index);
        // FAIL returns from the test, so the comparisons below do not run on empty strings.
        FAIL() << "nothing was thrown";
    } catch (const ArgumentException& error) {
        message = error.what();
        paramName = error.ParamName();
    } catch (const ArgumentOutOfRangeException& error) {
        message = error.what();
        paramName = error.ParamName();
    }
    EXPECT_EQ(message, GetParam().message);
    EXPECT_EQ(paramName, GetParam().paramName);
    // A refused copy must not have filled any slot, not even when the element type is what stopped
    // it.
    for (const auto& element : array.Elements) EXPECT_FALSE(element.has_value());
}

TEST_F(StoredListWithDuplicates, UntypedCopyToWithoutArrayNamesIt) {
    const auto untyped = map.AsUntyped();
    const auto error = CaptureThrow<ArgumentNullException>([&] { untyped.CopyTo(nullptr, -1); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ParamName(), "array");
}

TEST_F(StoredListWithDuplicates, UntypedCopyToWritesEachElementKind) {
    const auto untyped = map.AsUntyped();

    // Copying starts at slot 1, so slot 0 stays empty and the three pairs fill slots 1 to 3.
    auto pairs = UntypedArray::Of<Entry>(4);
    untyped.CopyTo(&pairs, 1);
    EXPECT_FALSE(pairs.Elements[0].has_value());
    EXPECT_EQ(std::any_cast<Entry>(pairs.Elements[1]), (Entry{Letter::A, 1}));
    EXPECT_EQ(std::any_cast<Entry>(pairs.Elements[3]), (Entry{Letter::A, 3}));

    // With DictionaryEntry elements each pair is converted: key and value are separate std::any
    // objects, each holding the exact typed value.
    auto entries = UntypedArray::Of<DictionaryEntry>(3);
    untyped.CopyTo(&entries, 0);
    const auto& second = std::any_cast<const DictionaryEntry&>(entries.Elements[1]);
    EXPECT_EQ(std::any_cast<Letter>(second.Key), Letter::B);
    EXPECT_EQ(std::any_cast<int>(second.Value), 2);

    // Slots for arbitrary objects receive the typed pair itself, not a DictionaryEntry;
    // std::any_cast<Entry> would throw on any other content.
    auto objects = UntypedArray::Of<std::any>(3);
    untyped.CopyTo(&objects, 0);
    EXPECT_EQ(std::any_cast<Entry>(objects.Elements[2]), (Entry{Letter::A, 3}));
}

// --- The untyped face: keys and values are type-tested at run time.

TEST(UntypedDictionaryFace, AKeyOfAnotherTypeIsRejectedEvenWhenTheMapIsEmpty) {
    // With an empty map a lookup made before the type test would report a missing key instead. The
    // empty std::any in the second check holds no type and is refused the same way.
    Map map;
    auto untyped = map.AsUntyped();
    EXPECT_EQ(MessageOf<ArgumentException>([&] { (void)untyped[std::any(std::string("A"))]; }),
              "Invalid key type");
    EXPECT_EQ(MessageOf<ArgumentException>([&] { (void)untyped[std::any()]; }), "Invalid key type");
    // A key of the right type that is missing is a missing key, not an empty result.
    EXPECT_EQ(MessageOf<KeyNotFoundException>([&] { (void)untyped[std::any(Letter::B)]; }),
              "Key 'B' not found in dictionary.");
}

TEST(UntypedDictionaryFace, WritesNeedBothTypesToMatch) {
    Map map;
    auto untyped = map.AsUntyped();
    const std::any key = Letter::A;
    // Types must match exactly, with nothing converted: no value, the double 1.5 and the text "1"
    // are all refused for an int value.
    for (const std::any& wrongValue : {std::any(), std::any(1.5), std::any(std::string("1"))}) {
        EXPECT_EQ(MessageOf<ArgumentException>([&] { untyped.Set(key, wrongValue); }),
                  "Invalid key or value type");
        EXPECT_EQ(MessageOf<ArgumentException>([&] { untyped.Add(key, wrongValue); }),
                  "Invalid key or value type");
    }
    // The int 0 is not accepted as a key, although it equals the underlying value of Letter::A.
    EXPECT_EQ(MessageOf<ArgumentException>([&] { untyped.Set(std::any(0), std::any(1)); }),
              "Invalid key or value type");
    EXPECT_EQ(map.Count(), 0);

    // The first Set appends A and the second overwrites it, while Add refuses the B it already
    // holds. The typed map then reads 5, 6, so writes through the face land in the map itself.
    untyped.Set(key, std::any(4));
    untyped.Set(key, std::any(5));
    untyped.Add(std::any(Letter::B), std::any(6));
    EXPECT_EQ(MessageOf<ArgumentException>([&] { untyped.Add(std::any(Letter::B), std::any(7)); }),
              "An element with the same key 'B' already exists in the dictionary.");
    EXPECT_THAT(map.Values(), ElementsAre(5, 6));
    EXPECT_EQ(std::any_cast<int>(untyped[std::any(Letter::A)]), 5);
}

// Contains and Remove treat a key of another type as one that is not there, where reading and
// writing report an error. The int 0 must not remove Letter::A either.
TEST(UntypedDictionaryFace, ContainsAndRemoveIgnoreKeysOfAnotherType) {
    Map map;
    map.Add(Letter::A, 1);
    auto untyped = map.AsUntyped();
    EXPECT_FALSE(untyped.Contains(std::any(0)));
    EXPECT_FALSE(untyped.Contains(std::any()));
    EXPECT_TRUE(untyped.Contains(std::any(Letter::A)));
    untyped.Remove(std::any(0));
    untyped.Remove(std::any());
    EXPECT_EQ(map.Count(), 1);
    untyped.Remove(std::any(Letter::A));
    EXPECT_EQ(map.Count(), 0);
}

TEST(UntypedDictionaryFace, CollectionsAndEnumerationCarryTheTypedValues) {
    Map map;
    map.InternalCollection() = {{Letter::B, 2}, {Letter::A, 1}, {Letter::B, 3}};
    auto view = map.AsUntyped();
    const IDictionary& untyped = view;

    EXPECT_EQ(untyped.Count(), 3);
    EXPECT_FALSE(untyped.IsSynchronized());
    // The synchronisation object is the map, not the view that was asked for it.
    EXPECT_EQ(untyped.SyncRoot(), &map);
    const auto keys = untyped.Keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(std::any_cast<Letter>(keys[2]), Letter::B);
    EXPECT_EQ(std::any_cast<int>(untyped.Values()[2]), 3);

    auto enumerator = untyped.GetEnumerator();
    std::vector<int> values;
    while (enumerator->MoveNext()) {
        // Entry, Value, Current and Key must all describe the same position, so they are compared
        // with each other before the enumerator moves on.
        EXPECT_EQ(std::any_cast<int>(enumerator->Entry().Value), std::any_cast<int>(enumerator->Value()));
        EXPECT_EQ(std::any_cast<Letter>(enumerator->Current().Key), std::any_cast<Letter>(enumerator->Key()));
        values.push_back(std::any_cast<int>(enumerator->Value()));
    }
    // The order is that of the stored list; sorting by key would put the 1 of Letter::A first.
    EXPECT_THAT(values, ElementsAre(2, 1, 3));
    enumerator->Reset();
    ASSERT_TRUE(enumerator->MoveNext());
    EXPECT_EQ(std::any_cast<Letter>(enumerator->Key()), Letter::B);
}

// --- JSON: the stored form is the ordered list of pair records.

TEST_F(StoredListWithDuplicates, JsonKeepsOrderDuplicatesAndFlags) {
    // The flag is plain stored data here: the first A is expected to be written with false
    // although A occurs twice, and only the pair set by hand has true.
    map.InternalCollection()[2].HaveDuplicate = true;
    const nlohmann::json json = map;
    EXPECT_EQ(json, nlohmann::json::parse(R"([
        {"HaveDuplicate": false, "Key": 0, "Value": 1},
        {"HaveDuplicate": false, "Key": 1, "Value": 2},
        {"HaveDuplicate": true, "Key": 0, "Value": 3}])"));

    Map loaded;
    loaded.Add(Letter::C, 99);  // loading replaces what was there
    json.get_to(loaded);
    EXPECT_THAT(loaded.Keys(), ElementsAre(Letter::A, Letter::B, Letter::A));
    EXPECT_THAT(loaded.Values(), ElementsAre(1, 2, 3));
    EXPECT_TRUE(loaded.InternalCollection()[2].HaveDuplicate);
}

// A pair without "HaveDuplicate" loads with false, while a missing "Key" is an error, as the next
// test shows.
TEST(SerializedDictionaryJson, HandWrittenPairsMayLeaveOutTheFlag) {
    const auto texts =
        nlohmann::json::parse(
            R"([{"Key": "Input", "Value": "Drag & drop blocks"}, {"Key": "Bomb", "Value": "bomb"}])")
            .get<SerializedDictionary<std::string, std::string>>();
    EXPECT_EQ(texts["Bomb"], "bomb");
    EXPECT_FALSE(texts.InternalCollection()[0].HaveDuplicate);
}

TEST(SerializedDictionaryJson, ErrorsNameThePairAndTheField) {
    using Texts = SerializedDictionary<int, std::string>;
    // Returns the error text, or a marker that contains none of the expected parts, so a load that
    // wrongly succeeds fails the comparison. Only parts of the text are compared because
    // nlohmann's messages begin with their own error id.
    const auto errorOf = [](const char* text) {
        try {
            (void)nlohmann::json::parse(text).get<Texts>();
        } catch (const nlohmann::json::exception& error) {
            return std::string(error.what());
        }
        return std::string("<no exception>");
    };
    // Pairs are counted from 0, so the second one, which has no key, is "pair 1".
    EXPECT_THAT(errorOf(R"([{"Key": 1, "Value": "a"}, {"Value": "b"}])"),
                ::testing::HasSubstr("pair 1: field \"Key\" is missing"));
    EXPECT_THAT(errorOf(R"([{"Key": 1, "Value": 2}])"),
                ::testing::HasSubstr("pair 0: field \"Value\": type must be string"));
    EXPECT_THAT(errorOf(R"({"Key": 1})"), ::testing::HasSubstr("a dictionary must be a list of pairs"));
    EXPECT_THAT(errorOf(R"([3])"), ::testing::HasSubstr("pair 0: a pair must be an object"));
}

}  // namespace
