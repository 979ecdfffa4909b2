/*
 * Defines the form's two languages and how to switch between them.
 */
#pragma once

enum class Language { Czech, English };

constexpr Language otherLanguage(Language language)
{
    return language == Language::Czech ? Language::English : Language::Czech;
}
