/*
 * Turns a compiled plan into a reusable template by building it once in a throwaway scene, then
 * builds copies from it on demand. Both factories pass through Checked, so an existing Template
 * holds a plan with one root that has already built without error. That is why name and
 * Instantiate can take the front root untested.
 */
#include "engine/reflect/Template.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Plan.h"

namespace engine {
namespace {

// A plan fit to be a template: one root, and every value and reference right.
std::unique_ptr<reflect::Plan> Checked(std::unique_ptr<reflect::Plan> plan) {
    if (!plan) return nullptr;
    if (plan->roots.size() != 1) {
        reflect::Reader(plan->file, plan->doc->root()).Fail("", "a template holds exactly one root object");
        // No return here: the trial build below still runs on the plan.
        plan->ok = false;
    }
    // Values and references are only checked by building: build a copy that never wakes.
    Scene trial("template check", -1);
    bool ok = false;
    reflect::BuildPlan(*plan, &trial, nullptr, ok);
    return ok ? std::move(plan) : nullptr;
}

}  // namespace

Template::Template(std::unique_ptr<reflect::Plan> plan) : plan_(std::move(plan)) {}
Template::~Template() = default;

const std::string& Template::file() const { return plan_->file; }
std::string_view Template::name() const { return plan_->objects[plan_->roots.front()].name; }

std::shared_ptr<const Template> Template::FromFile(const std::string& path) {
    auto plan = Checked(reflect::CompilePlanFile(path));
    // The constructor is private, so std::make_shared could not call it.
    return plan ? std::shared_ptr<const Template>(new Template(std::move(plan))) : nullptr;
}

std::shared_ptr<const Template> Template::FromText(std::string_view text, std::string file) {
    auto plan = Checked(reflect::CompilePlan(text, std::move(file)));
    return plan ? std::shared_ptr<const Template>(new Template(std::move(plan))) : nullptr;
}

GameObject& Instantiate(const Template& original, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : &SceneManager::Get().GetActiveScene();
    // Not read afterwards: the same plan has already passed its trial build.
    bool ok = false;
    return *reflect::BuildPlan(*original.plan_, scene, parent, ok).front();
}

}  // namespace engine
