// The draw traversal: choosing what to draw, placing components on the library's own
// matrix stack and handing each component's matrix to the target before it emits.
#include "anim8or/Drawing.h"

#include "GLTypes/VectorMath.h"
#include "anim8or/Ani8File.h"
#include "anim8or/DrawTarget.h"
#include "anim8or/Placement.h"

namespace {
// The root of the figure the shared skin arrays were deformed for, or none when there is
// no skin to draw.
TBone* SkinnedRoot(const TAni8File& file) {
  if (file.Vertices.empty() || !file.Sequence || !file.Sequence->Figure) return nullptr;
  return file.Sequence->Figure->Root.get();
}
}  // namespace

void RenderScene(TAni8File& file, TDrawTarget& target) {
  TRenderContext rc;
  rc.Target = &target;
  const TMatrix4 caller = target.BeginDraw();
  rc.Stack.Load(caller);
  target.EnableArray(TClientArray::Vertex);
  target.EnableArray(TClientArray::Normal);
  if (TBone* skinned = SkinnedRoot(file)) {
    SetDrawArrays(rc, file.Vertices, file.Normals);
    DrawSkin(rc, *skinned);
  } else if (!file.Figures.Empty()) {
    if (TBone* root = file.Figures[0]->Root.get()) RenderBone(rc, *root);
  } else if (!file.Objects.Empty()) {
    RenderObject(rc, *file.Objects[0]);
  }
  target.DisableArray(TClientArray::Normal);
  target.DisableArray(TClientArray::Vertex);
  target.EndDraw(caller);
}

void RenderBone(TRenderContext& rc, TBone& bone) {
  rc.Stack.Push();
  ApplyQuaternion(rc.Stack, bone.Orientation);
  for (const auto& named : bone.NamedObjects) RenderNamedObject(rc, *named);
  rc.Stack.Translate(0, bone.Length, 0);
  for (const auto& child : bone.Children) RenderBone(rc, *child);
  rc.Stack.Pop();
}

void RenderNamedObject(TRenderContext& rc, TNamedObject& named) {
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
  SetDrawArrays(rc, Vertices, Normals);
  rc.Target->LoadMatrix(rc.Stack.Current());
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
  for (const auto& component : object.Components) v = component->DrawPrimitives(rc, v);
}
