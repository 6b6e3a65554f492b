// favo's English phrases for what a program that ignores the lock changed in a list key
// (core/unlocked_writes.h) and for an add the library refused, as favo's messages hold them.
#pragma once
#include <string>
#include <vector>

#include "core/edit_refusal.h"
#include "core/unlocked_writes.h"

// "entry 4 was added", "the key "x" was deleted", "entry 2 reads "Raw" where favo set wrote "B"";
// `who` is the edit as its mark names it.
std::string ChangePhrase(const KeyChange& change, const std::string& who);
// The refusal's changes as FirstPhrases joins them.
std::string ChangePhrases(const EditRefusal& refusal);
// The refusal's findings, each as check words it, joined in the same way.
std::string FindingPhrases(const std::vector<Finding>& findings);
// What the library refused to add (addRefused): "the library refused to add entry 4 (...); 2
// entries before it were added".
std::string RefusedAddWords(const EditRefusal& refusal);
