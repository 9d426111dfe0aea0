#pragma once
// Field lists for plain records. A record names its fields once, in declaration order, and
// that one list drives JSON files, data assets and save files alike:
//
//     struct GameParameters {
//         int maxAmountOfEntities = 650;
//         int maxAmountOfLocalLevels = 80;
//         ENGINE_FIELDS(GameParameters, maxAmountOfEntities, maxAmountOfLocalLevels)
//     };
//
// A record built on another record lists the base's fields first, then its own:
//
//     struct DemoSettings : GameParameters {
//         bool demoMode = true;
//         ENGINE_FIELDS_BASE(DemoSettings, GameParameters, demoMode)
//     };
//
// Put the macro in a public section. A type that derives from a record without its own macro
// is not a record itself (so a forgotten list is a compile error, not silently lost fields).
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Engine {

// One entry of a field list: the field's name and where it lives in Owner.
template <class Owner, class Member>
struct Field {
    using OwnerType = Owner;
    using MemberType = Member;
    std::string_view name;
    Member Owner::*pointer;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> MakeField(std::string_view name, Member Owner::*pointer) {
    return {name, pointer};
}

template <class T>
concept IsRecord = requires {
    typename T::EngineRecordSelf;
    T::EngineFields();
} && std::is_same_v<typename T::EngineRecordSelf, T>;

// The field list of a record, built once at compile time.
template <IsRecord T>
inline constexpr auto kFieldsOf = T::EngineFields();

template <IsRecord T>
inline constexpr std::size_t kFieldCount = std::tuple_size_v<std::remove_cvref_t<decltype(kFieldsOf<T>)>>;

// Calls fn(name, value) for every field in declaration order (base fields first). value is a
// const reference for a const record.
template <class R, class Fn>
    requires IsRecord<std::remove_const_t<R>>
constexpr void ForEachField(R& record, Fn&& fn) {
    std::apply([&](const auto&... field) { (fn(field.name, record.*(field.pointer)), ...); },
               kFieldsOf<std::remove_const_t<R>>);
}

}  // namespace Engine

// A FOR_EACH over the field names; the nested expansion gives 256 rescans, far more than the
// widest record needs.
#define ENGINE_PP_PARENS ()
#define ENGINE_PP_EXPAND(...) ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(__VA_ARGS__))))
#define ENGINE_PP_EXPAND4(...) ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(__VA_ARGS__))))
#define ENGINE_PP_EXPAND3(...) ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(__VA_ARGS__))))
#define ENGINE_PP_EXPAND2(...) ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(__VA_ARGS__))))
#define ENGINE_PP_EXPAND1(...) __VA_ARGS__
// Expands to m(ctx, a1), m(ctx, a2), ... (comma separated); empty for no arguments.
#define ENGINE_PP_FOR_EACH(m, ctx, ...) __VA_OPT__(ENGINE_PP_EXPAND(ENGINE_PP_FOR_EACH_STEP(m, ctx, __VA_ARGS__)))
#define ENGINE_PP_FOR_EACH_STEP(m, ctx, a, ...) \
    m(ctx, a) __VA_OPT__(, ENGINE_PP_FOR_EACH_AGAIN ENGINE_PP_PARENS(m, ctx, __VA_ARGS__))
#define ENGINE_PP_FOR_EACH_AGAIN() ENGINE_PP_FOR_EACH_STEP

#define ENGINE_PP_FIELD_ENTRY(Type, member) ::Engine::MakeField(#member, &Type::member)

#define ENGINE_FIELDS(Type, ...)                                                             \
    using EngineRecordSelf = Type;                                                           \
    static constexpr auto EngineFields() {                                                   \
        return ::std::make_tuple(ENGINE_PP_FOR_EACH(ENGINE_PP_FIELD_ENTRY, Type, __VA_ARGS__)); \
    }

#define ENGINE_FIELDS_BASE(Type, Base, ...)                                                   \
    using EngineRecordSelf = Type;                                                            \
    static constexpr auto EngineFields() {                                                    \
        static_assert(::std::is_base_of_v<Base, Type>, #Type " does not derive from " #Base); \
        static_assert(::Engine::IsRecord<Base>, #Base " is not a record");                    \
        return ::std::tuple_cat(                                                              \
            Base::EngineFields(),                                                             \
            ::std::make_tuple(ENGINE_PP_FOR_EACH(ENGINE_PP_FIELD_ENTRY, Type, __VA_ARGS__))); \
    }
