// Test helper: runs a call that must throw E and hands back the exception, so a test can check its
// exact message and the parameter it names.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>

template <class E, class F>
std::optional<E> CaptureThrow(F&& call) {
    try {
        call();
    } catch (const E& error) {
        return error;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "expected " << typeid(E).name() << ", got " << typeid(other).name() << ": "
                      << other.what();
        return std::nullopt;
    }
    ADD_FAILURE() << "expected " << typeid(E).name() << ", nothing was thrown";
    return std::nullopt;
}

template <class E, class F>
std::string MessageOf(F&& call) {
    const auto error = CaptureThrow<E>(call);
    return error ? std::string(error->what()) : std::string("<no exception>");
}
