// The draw traversal: choosing what to draw, placing components on the library's own
// matrix stack and handing each component's matrix to the target before it emits.
#include "anim8or/Drawing.h"

#include "GLTypes/VectorMath.h"
#include "anim8or/Ani8File.h"
#include "anim8or/DrawTarget.h"
#include "anim8or/Placement.h"
#include "anim8or/Posing.h"

namespace {
// The root of the figure the shared skin arrays were deformed for, or none when there is
// no skin to draw.
TBone* SkinnedRoot(const TAni8File& file) {
  // Empty skin arrays mean nothing was deformed, and a missing sequence or figure leaves no root
  // to walk.
  if (file.Vertices.empty() || !file.Sequence || !file.Sequence->Figure) return nullptr;
  return file.Sequence->Figure->Root.get();
}

// A negative index, or one at or past Count, gives nullptr, which every caller below treats as
// nothing to draw.
template <typename T>
T* Item(const TObjectList<T>& list, int index) {
  return index >= 0 && index < list.Count() ? list[index] : nullptr;
}

void DrawShownItem(TRenderContext& rc, TAni8File& file, const TShown& shown) {
  switch (shown.Kind) {
    case TShownKind::Nothing: return;
    case TShownKind::Object:
      if (TObject3D* object = Item(file.Objects, shown.Index)) RenderObject(rc, *object);
      return;
    case TShownKind::Figure:
      if (TFigure* figure = Item(file.Figures, shown.Index))
        if (figure->Root) RenderBone(rc, *figure->Root);
      return;
    case TShownKind::Sequence:
      // The skin arrays hold only the selected sequence's pose, so another index draws nothing.
      // With sequence 1 selected, shown {Sequence, 0} compares a different pointer and is skipped.
      if (TBone* skinned = SkinnedRoot(file); skinned && Item(file.Sequences, shown.Index) == file.Sequence) {
        SetDrawArrays(rc, file.Vertices, file.Normals, file.TexCoords);
        DrawSkin(rc, *skinned);
      }
      return;
    case TShownKind::Scene:
      if (TScene* scene = Item(file.Scenes, shown.Index)) RenderSceneElements(rc, *scene);
      return;
  }
}
}  // namespace

TShown DefaultShown(const TAni8File& file) {
  if (SkinnedRoot(file)) {
    // A negative selection falls through to the first figure at rest.
    const int selected = SelectedSequenceIndex(file);
    if (selected >= 0) return {TShownKind::Sequence, selected};
  }
  if (!file.Figures.Empty()) return {TShownKind::Figure, 0};
  if (!file.Objects.Empty()) return {TShownKind::Object, 0};
  return {};
}

void DrawShown(TAni8File& file, const TShown& shown, TDrawTarget& target) {
  TRenderContext rc;
  rc.Target = &target;
  // The caller's matrix is read once and kept, so each mesh's matrix is built from it rather than
  // from whatever the target currently holds.
  const TMatrix4 caller = target.BeginDraw();
  rc.Caller = caller;
  target.EnableArray(TClientArray::Vertex);
  target.EnableArray(TClientArray::Normal);
  DrawShownItem(rc, file, shown);
  // Disabling in reverse order of enabling, then EndDraw, returns the target to the caller's
  // state.
  target.DisableArray(TClientArray::Normal);
  target.DisableArray(TClientArray::Vertex);
  target.EndDraw(caller);
}

void RenderScene(TAni8File& file, TDrawTarget& target) { DrawShown(file, DefaultShown(file), target); }

void RenderSceneElements(TRenderContext& rc, const TScene& scene) {
  for (const auto& element : scene.Elements) {
    // Push and Pop around each element keep one element's translate, rotate and scale from
    // reaching the next.
    rc.Stack.Push();
    rc.Stack.Translate(element->Location.x, element->Location.y, element->Location.z);
    ApplyQuaternion(rc.Stack, element->Orientation);
    rc.Stack.Scale(element->Scale, element->Scale, element->Scale);
    if (element->Object) RenderObject(rc, *element->Object);
    if (element->Figure && element->Figure->Root) RenderBone(rc, *element->Figure->Root);
    rc.Stack.Pop();
  }
}

void RenderBone(TRenderContext& rc, TBone& bone) {
  rc.Stack.Push();
  ApplyQuaternion(rc.Stack, bone.Orientation);
  for (const auto& named : bone.NamedObjects) RenderNamedObject(rc, *named);
  // The tip translation comes after the named objects, so they are placed from the bone's base
  // while the children start at its tip.
  rc.Stack.Translate(0, bone.Length, 0);
  for (const auto& child : bone.Children) RenderBone(rc, *child);
  rc.Stack.Pop();
}

void RenderNamedObject(TRenderContext& rc, TNamedObject& named) {
  // Applied outside any push, the base accumulates along the bone. It is applied even when the
  // object is missing, so later named objects still see it.
  ApplyBase(rc.Stack, named.Base);
  if (!named.Object) return;
  rc.Stack.Push();
  ApplyScale(rc.Stack, named.Scale);
  RenderObject(rc, *named.Object);
  rc.Stack.Pop();
}

void RenderObject(TRenderContext& rc, TObject3D& object) {
  for (const auto& component : object.Components) component->Render(rc);
}

void ApplyBase(TRenderContext& rc, TBaseObject& component) { ApplyBase(rc.Stack, component.Base); }

void TGroup::Render(TRenderContext& rc) {
  rc.Stack.Push();
  ApplyBase(rc, *this);
  for (const auto& child : Children) child->Render(rc);
  rc.Stack.Pop();
}

void TCustomMesh::Render(TRenderContext& rc) {
  rc.Stack.Push();
  ApplyBase(rc, *this);
  SetDrawArrays(rc, Vertices, Normals, DrawnTexCoords());
  // Only meshes load a matrix; group placements reach the target through this product when a mesh
  // below them draws.
  rc.Target->LoadMatrix(MatrixProduct(rc.Caller, rc.Stack.Current()));
  DrawPrimitives(rc, 0);
  rc.Stack.Pop();
}

void DrawSkin(TRenderContext& rc, TBone& bone) {
  for (const auto& named : bone.NamedObjects) DrawSkinNamedObject(rc, *named);
  for (const auto& child : bone.Children) DrawSkin(rc, *child);
}

void DrawSkinNamedObject(TRenderContext& rc, TNamedObject& named) {
  if (named.Object) DrawObjectPrimitives(rc, *named.Object, named.FirstVertex);
}

void DrawObjectPrimitives(TRenderContext& rc, TObject3D& object, int first) {
  int v = first;
  // Each component returns the vertex number after its own (not a count, as Deform does), so
  // components of one object take consecutive ranges starting at first.
  for (const auto& component : object.Components) v = component->DrawPrimitives(rc, v);
}
