#pragma once
// Closer: the elements of an array nearest to a point.
//
//   Collector* c = Closer::GetClosest(collectors, coin.Position());     // nearest, or null
//   Civil* civil = Closer::GetClosest<Civil>(collectors, point);       // its Civil component
//   Barrier* b = Closer::GetClosest(barriers, point, 5.0f);            // strictly nearer than 5
//   std::vector<Enemy*> three = Closer::GetClosest(enemies, point, 3); // the 3 nearest
//
// An array is any range of component pointers or engine::Refs (vector, span, std::array); null
// and dead entries are skipped. Distances are straight lines in world space between transform
// positions. Nearest means strictly nearer: on equal distances the earlier element wins. Write a
// distance limit as a float: an int third argument picks the count form.
#include <algorithm>
#include <concepts>
#include <iterator>
#include <limits>
#include <ranges>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Closer {
    template <class T>
    static T* Pointer(T* element) {
        return element;
    }
    template <class T>
    static T* Pointer(const engine::Ref<T>& element) {
        return element.Get();
    }
    template <class Range>
    using Element =
        std::remove_pointer_t<decltype(Pointer(*std::ranges::begin(std::declval<const Range&>())))>;

    static constexpr float kNoLimit = std::numeric_limits<float>::max();

    static engine::Vec3 Position(const engine::Component& component) {
        return component.GetTransform().Position();
    }

public:
    // The nearest element whose distance is strictly below `maxDistance`, or null.
    template <class Range>
    requires std::derived_from<Element<Range>, engine::Component>
    static Element<Range>* GetClosest(const Range& massive, engine::Vec3 point, float maxDistance) {
        Element<Range>* result = nullptr;
        float best = kNoLimit;
        for (const auto& entry : massive) {
            Element<Range>* element = Pointer(entry);
            if (!element)
                continue;
            const float distance = engine::math::Distance(Position(*element), point);
            if (distance < best && distance < maxDistance) {
                result = element;
                best = distance;
            }
        }
        return result;
    }

    // The nearest element, or null for an empty array.
    template <class Range>
    requires std::derived_from<Element<Range>, engine::Component>
    static Element<Range>* GetClosest(const Range& massive, engine::Vec3 point) {
        return GetClosest(massive, point, kNoLimit);
    }

    // The nearest element's component of type T; null when it has none, even if a farther
    // element has one.
    template <class T, class Range>
    requires std::derived_from<Element<Range>, engine::Component>
    static T* GetClosest(const Range& massive, engine::Vec3 point, float maxDistance) {
        auto* nearest = GetClosest(massive, point, maxDistance);
        return nearest ? nearest->template GetComponent<T>() : nullptr;
    }

    template <class T, class Range>
    requires std::derived_from<Element<Range>, engine::Component>
    static T* GetClosest(const Range& massive, engine::Vec3 point) {
        return GetClosest<T>(massive, point, kNoLimit);
    }

    // The `count` nearest elements in min(array length, count) slots, in no particular order;
    // empty when `count` < 1. A slot stays null only when too few elements could fill it.
    template <class Range>
    requires std::derived_from<Element<Range>, engine::Component>
    static std::vector<Element<Range>*> GetClosest(const Range& massive, engine::Vec3 point,
                                                   int count) {
        const auto length = std::ranges::distance(massive);
        const auto slots = std::min<decltype(length)>(length, count);
        if (slots < 1)
            return {};
        std::vector<Element<Range>*> result(static_cast<size_t>(slots), nullptr);
        // Each slot's distance; a new element replaces the farthest, kept as `slot`.
        std::vector<float> worst(result.size(), kNoLimit);
        size_t slot = 0;
        for (const auto& entry : massive) {
            Element<Range>* element = Pointer(entry);
            if (!element)
                continue;
            const float distance = engine::math::Distance(Position(*element), point);
            if (distance < worst[slot]) {
                result[slot] = element;
                worst[slot] = distance;
                slot = static_cast<size_t>(
                    std::distance(worst.begin(), std::max_element(worst.begin(), worst.end())));
            }
        }
        return result;
    }

    // The `count` nearest elements, each replaced by its component of type T (null without one).
    template <class T, class Range>
    requires std::derived_from<Element<Range>, engine::Component>
    static std::vector<T*> GetClosest(const Range& massive, engine::Vec3 point, int count) {
        std::vector<T*> result;
        for (auto* nearest : GetClosest(massive, point, count)) {
            result.push_back(nearest ? nearest->template GetComponent<T>() : nullptr);
        }
        return result;
    }

    // The nearest point; the zero vector for an empty array.
    static engine::Vec3 GetClosest(std::span<const engine::Vec3> massive, engine::Vec3 point);
    // The nearest point, with its index in `id`; the zero vector and id 0 for an empty array.
    static engine::Vec3 GetClosest(std::span<const engine::Vec3> massive, engine::Vec3 point,
                                   int& id);
};
