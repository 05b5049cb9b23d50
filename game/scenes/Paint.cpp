/*
 * Builds a fresh material from the fields on each call, so two surfaces made from the same Paint
 * can be changed separately afterwards.
 */
#include "game/scenes/Paint.h"

eng::MaterialPtr Paint::Make() const {
    auto m = std::make_shared<eng::Material>(name);
    m->SetColor("_Color", color);
    m->SetColor("_TintColor", tint);
    m->SetFloat("_MetallicAmount", metallic);
    m->SetFloat("_Roughness", roughness);
    m->SetColor("_EmissionColor", emission);
    m->SetFloat("_TileSize", tileSize);
    m->blend = blend;
    m->lit = lit;
    m->doubleSided = doubleSided;
    return m;
}
